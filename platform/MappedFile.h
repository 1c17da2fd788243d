#pragma once
// A file mapped read-only into memory, so a large picture file is read by the
// decoder straight from the page cache instead of being copied first.
#include "platform/Problem.h"

#include <cstdint>
#include <span>
#include <string>

namespace tesselino {

class MappedFile {
public:
    // Refuses a missing file (NotFound), a folder or device (InvalidInput)
    // and a file above maxBytes (TooLarge).
    static Result<MappedFile> Open(const std::string& path, std::uint64_t maxBytes);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

private:
    MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace tesselino
