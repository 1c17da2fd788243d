#include "game/persistence/KeptGameWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "game/persistence/ViewState.h"
#include "platform/FileBytes.h"

namespace tesselino {

KeptGameWriter::KeptGameWriter(std::string path, Done done)
    : path_(std::move(path)), done_(std::move(done)), thread_([this] { Run(); })
{
}

KeptGameWriter::~KeptGameWriter()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void KeptGameWriter::Write(std::shared_ptr<const KeptGameSnapshot> snapshot, std::int32_t elapsedMs)
{
    {
        std::lock_guard lock(mutex_);
        waiting_ = Request{std::move(snapshot), elapsedMs};
    }
    changed_.notify_all();
}

void KeptGameWriter::Remove()
{
    {
        std::lock_guard lock(mutex_);
        waiting_ = Request{};
    }
    changed_.notify_all();
}

void KeptGameWriter::Flush()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

Result<void> KeptGameWriter::LastResult()
{
    std::lock_guard lock(mutex_);
    return last_;
}

void KeptGameWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_)
            return;  // stopping with nothing left to do
        Request request = std::move(*waiting_);
        waiting_.reset();
        busy_ = true;
        lock.unlock();
        const Result<void> result =
            request.snapshot ? WriteFile(path_, *request.snapshot, request.elapsedMs) : RemoveFile(path_);
        if (done_)
            done_(result);
        request = {};  // the snapshot's memory goes before the next wait
        lock.lock();
        last_ = result;
        busy_ = false;
        changed_.notify_all();
    }
}

Result<void> KeptGameWriter::WriteFile(const std::string& path, const KeptGameSnapshot& snapshot,
                                       std::int32_t elapsedMs)
{
    // A failure keeps the system's errno, which the window turns into a reason.
    TRY(WriteFileAtomically(path, snapshot.Bytes(elapsedMs)));
    if (!WriteViewState(path, snapshot.view())) {
        // Only where the player looked: the game itself is kept.
    }
    // The rename itself reaches the disk only with its folder.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        if (::fsync(fd) != 0) {
            // The file itself is on disk; at worst a crash now brings back the previous kept game.
        }
        ::close(fd);
    }
    return {};
}

Result<void> KeptGameWriter::RemoveFile(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return SystemFail("cannot remove \"" + path + "\"", errno);
    return RemoveViewState(path);
}

}  // namespace tesselino
