#pragma once
// Writes the kept game on a thread of its own, so the field never waits for
// the disk. Each write replaces the file atomically (temporary file, fsync,
// rename): whatever happens during a write, the file holds the previous game
// or the new one, whole. Only the newest request counts: one handed over
// while an older one still waits replaces it.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/persistence/KeptGameSnapshot.h"
#include "platform/Problem.h"

namespace tesselino {

class KeptGameWriter {
public:
    // done is called on the writer's thread after every write or removal.
    using Done = std::function<void(const Result<void>&)>;

    explicit KeptGameWriter(std::string path, Done done = {});
    // Carries out the waiting request, then ends the thread.
    ~KeptGameWriter();
    KeptGameWriter(const KeptGameWriter&) = delete;
    KeptGameWriter& operator=(const KeptGameWriter&) = delete;

    void Write(std::shared_ptr<const KeptGameSnapshot> snapshot, std::int32_t elapsedMs);
    // The kept game goes (a file that is not there counts as removed).
    void Remove();
    // Waits until every request handed over so far is carried out.
    void Flush();
    // The outcome of the last request carried out (success before the first).
    Result<void> LastResult();

    const std::string& path() const { return path_; }

    // The work itself, on the calling thread.
    static Result<void> WriteFile(const std::string& path, const KeptGameSnapshot& snapshot, std::int32_t elapsedMs);
    static Result<void> RemoveFile(const std::string& path);

private:
    struct Request {
        std::shared_ptr<const KeptGameSnapshot> snapshot;  // none: remove
        std::int32_t elapsedMs = 0;
    };
    void Run();

    const std::string path_;
    const Done done_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Request> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    Result<void> last_;
    std::thread thread_;
};

}  // namespace tesselino
