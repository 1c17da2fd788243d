/*
 * Stages each file under a reserved temporary name beside its target. On commit, any existing
 * target is moved aside to a backup name and the temporary is renamed into place. Created folders,
 * staged files and committed replacements are all recorded so that rollback can undo them in
 * reverse. Every content write passes a global byte budget that tests set to simulate a full disk.
 * The calls go createFolders and stage or stageFrom, then commit, then finish; rollback, also run
 * by the destructor, undoes whatever is still recorded.
 */
#include "setup/core/FileTransaction.h"

#include "platform/WriteAllBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tesselino::setup {

namespace {

// A new, unused name in path's folder; the file is created empty and closed.
Result<std::string> ReserveName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // With no slash, rfind's npos + 1 is 0, so the name lands in the current folder.
    std::string name = path.substr(0, slash + 1) + ".mvsetup-XXXXXX";
    // mkostemp fills in the XXXXXX and creates the file exclusively; leaving the file on disk
    // keeps the name reserved until it is written or renamed over.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return SystemFail("cannot create a file beside \"" + path + "\"", errno);
    ::close(fd);
    return name;
}

// 0 when nothing is there, else the file's type bits; a link counts as itself.
mode_t TypeAt(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// 1 MiB: the most stageFrom holds in memory at once.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

// Shared by every transaction; empty means no limit.
std::optional<std::uint64_t> gSpaceLeft;

// Every content write goes through here, so the tests' full disk meets them all.
Result<void> WriteLimited(int fd, std::span<const std::uint8_t> bytes)
{
    if (gSpaceLeft) {
        // Fails before writing anything, so an oversized write leaves both the file and the budget
        // untouched.
        if (bytes.size() > *gSpaceLeft) {
            return SystemFail("cannot write", ENOSPC);
        }
        *gSpaceLeft -= bytes.size();
    }
    return WriteAllBytes(fd, bytes);
}

}  // namespace

void FileTransaction::limitSpaceForTests(std::optional<std::uint64_t> bytes)
{
    gSpaceLeft = bytes;
}

std::optional<std::uint64_t> FileTransaction::spaceLeftForTests()
{
    return gSpaceLeft;
}

Result<std::vector<std::string>> FileTransaction::createFolders(const std::string& folder)
{
    std::vector<std::string> made;
    // The search starts at 1 so the root "/" is never a prefix; each prefix keeps its trailing
    // '/'.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash + 1);
        // A doubled slash gives the previous folder again with an extra '/', which was already
        // handled.
        if (prefix.ends_with("//"))
            continue;
        struct stat info {};
        // Anything that already exists is accepted, whatever its type; only a missing folder is
        // made.
        if (::stat(prefix.c_str(), &info) == 0)
            continue;
        // Any stat failure other than ENOENT, such as EACCES, stops here with that errno.
        if (errno != ENOENT || ::mkdir(prefix.c_str(), 0777) != 0)
            return SystemFail("cannot make the folder \"" + prefix + "\"", errno);
        // Recorded before chmod, so a rollback removes the folder even when setting its rights
        // fails.
        createdFolders_.push_back(prefix);
        if (shared_ && ::chmod(prefix.c_str(), 0755) != 0)
            return SystemFail("cannot set the rights of \"" + prefix + "\"", errno);
        made.push_back(prefix);
    }
    return made;
}

Result<void> FileTransaction::writeStaged(const std::string& path, mode_t mode,
                                          const std::function<Result<void>(int fd)>& writeContent)
{
    const std::string temporary = TRY(ReserveName(path));
    // Recorded before opening, so a rollback removes the temporary even when writing fails.
    staged_.push_back({temporary, path});
    const std::string what = "\"" + path + "\"";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return SystemFail("cannot write " + what, errno);
    Result<void> written = WithContext(writeContent(fd), what);
    // Shared, everyone gets the owner's read and run rights.
    if (shared_)
        mode = (mode & 0700) | ((mode & 0500) >> 3) | ((mode & 0500) >> 6);
    // fchmod sets the exact mode regardless of the umask, and it is skipped once writing has
    // failed.
    if (written && ::fchmod(fd, mode) != 0)
        written = SystemFail("cannot set the rights of " + what, errno);
    // A full disk may show only when the file is closed.
    if (::close(fd) != 0 && written)
        written = SystemFail("cannot write " + what, errno);
    return written;
}

Result<void> FileTransaction::stage(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode)
{
    return writeStaged(path, mode, [&](int fd) { return WriteLimited(fd, bytes); });
}

Result<void> FileTransaction::stageFrom(const std::string& path, std::istream& in, std::uint64_t offset,
                                        std::uint64_t size, mode_t mode)
{
    return writeStaged(path, mode, [&](int fd) -> Result<void> {
        // A size of 0 gives an empty buffer and no reads, which stages an empty file; 3 MiB takes
        // three 1 MiB pieces.
        std::vector<std::uint8_t> piece(static_cast<std::size_t>(std::min<std::uint64_t>(size, kPieceSize)));
        // Clears the eof or fail state left by earlier reads, which would otherwise make the seek
        // and every read fail.
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        for (std::uint64_t left = size; left > 0;) {
            const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
            if (!in.read(reinterpret_cast<char*>(piece.data()), static_cast<std::streamsize>(count)))
                return Fail("the source ends early", Problem::Kind::InvalidInput);
            TRY(WriteLimited(fd, std::span<const std::uint8_t>(piece.data(), count)));
            left -= count;
        }
        return {};
    });
}

Result<void> FileTransaction::commit()
{
    while (!staged_.empty()) {
        const Staged next = staged_.front();
        Committed done{next.target, ""};
        // Set before each attempt, so whichever step fails, failedTarget names this file.
        failedTarget_ = next.target;
        const mode_t existing = TypeAt(next.target);
        const std::string what = "\"" + next.target + "\"";
        // A folder is never replaced; the failure reports EISDIR.
        if (existing == S_IFDIR)
            return SystemFail("cannot replace " + what, EISDIR);
        // A file or symbolic link in the way is renamed onto a freshly reserved name, replacing
        // that empty reservation.
        if (existing != 0) {
            const std::string backup = TRY(ReserveName(next.target));
            if (::rename(next.target.c_str(), backup.c_str()) != 0) {
                const int error = errno;
                ::unlink(backup.c_str());
                return SystemFail("cannot move aside " + what, error);
            }
            done.backup = backup;
        }
        if (::rename(next.temporary.c_str(), next.target.c_str()) != 0) {
            const int error = errno;
            // Puts the original back, so the target is as it was before this attempt.
            if (!done.backup.empty())
                ::rename(done.backup.c_str(), next.target.c_str());
            return SystemFail("cannot put in place " + what, error);
        }
        // Erased only after success, so a failed entry stays staged and its temporary goes with a
        // rollback.
        staged_.erase(staged_.begin());
        committed_.push_back(done);
    }
    failedTarget_.clear();
    return {};
}

void FileTransaction::finish()
{
    for (const Committed& done : committed_) {
        if (!done.backup.empty())
            ::unlink(done.backup.c_str());
    }
    committed_.clear();
    // staged_ is left as it is, so anything still staged after a failed commit is removed by a
    // later rollback.
    createdFolders_.clear();
}

void FileTransaction::rollback()
{
    for (const Staged& staged : staged_)
        ::unlink(staged.temporary.c_str());
    staged_.clear();
    // Reverse order matters when one target was committed twice. The second backup, which is the
    // first new file, is restored first; then the first backup, the original, ends up in place.
    for (auto it = committed_.rbegin(); it != committed_.rend(); ++it) {
        ::unlink(it->target.c_str());
        if (!it->backup.empty())
            ::rename(it->backup.c_str(), it->target.c_str());
    }
    committed_.clear();
    for (auto it = createdFolders_.rbegin(); it != createdFolders_.rend(); ++it)
        ::rmdir(it->c_str());
    createdFolders_.clear();
}

mode_t FileTransaction::modeFor(std::span<const std::uint8_t> content)
{
    const bool elf =
        content.size() >= 4 && content[0] == 0x7f && content[1] == 'E' && content[2] == 'L' && content[3] == 'F';
    const bool script = content.size() >= 2 && content[0] == '#' && content[1] == '!';
    // The umask can be read only by setting it, so it is set to 0 and restored at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022, a program gets 0755 and anything else 0644.
    return ((elf || script) ? 0777 : 0666) & ~mask;
}

}  // namespace tesselino::setup
