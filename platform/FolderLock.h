#pragma once
// An exclusive advisory lock on a folder (flock on the folder itself), held
// until the object goes. The system drops it when the process ends in any
// way, so a crashed program never leaves a stale lock behind.
#include <string>

#include "platform/Problem.h"

namespace tesselino {

class FolderLock {
public:
    // Takes the lock without waiting. When another process holds it the
    // problem's systemError is EWOULDBLOCK (see HeldElsewhere).
    static Result<FolderLock> Take(const std::string& folder);
    static bool HeldElsewhere(const Problem& problem);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace tesselino
