/*
 * Opens a file read-only, checks that it is a regular file within the size limit and maps it
 * privately; the descriptor is closed once the file is mapped. A zero-length file yields an object
 * with no mapping. The move operations and the destructor keep the rule that only a non-null
 * pointer owns a mapping to unmap.
 */
#include "platform/MappedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tesselino {

Result<MappedFile> MappedFile::Open(const std::string& path, std::uint64_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        auto refused = SystemFail("cannot open \"" + path + "\"", error);
        if (error == ENOTDIR)  // a path through a file names no file either
            refused.error().kind = Problem::Kind::NotFound;
        return refused;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail("\"" + path + "\" is no regular file", Problem::Kind::InvalidInput);
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return Fail("\"" + path + "\" is too large (" + std::to_string(info.st_size) + " bytes)",
                    Problem::Kind::TooLarge);
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    // mmap refuses a length of zero, so an empty file gets a null span instead.
    if (size == 0) {
        ::close(fd);
        return MappedFile(nullptr, 0);
    }
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // errno is saved before close, which may overwrite it.
    const int error = errno;
    ::close(fd);  // the mapping keeps the file
    if (data == MAP_FAILED)
        return SystemFail("cannot read \"" + path + "\"", error);

    return MappedFile(static_cast<const std::uint8_t*>(data), size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        // Unmaps this object's own mapping first; the self check keeps it from unmapping the
        // mapping it is about to take.
        this->~MappedFile();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile()
{
    if (data_)
        ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

}  // namespace tesselino
