#include "platform/LargePageAllocator.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace tesselino {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Half a huge page and more: one fault instead of 256 is worth the rest of
// the page (a game state's field table is a little over 1 MiB).
constexpr std::size_t kLargeFrom = kHugePage / 2;

bool Large(std::size_t bytes)
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer watches only what comes through its own allocator.
    return false;
#else
    return bytes >= kLargeFrom;
#endif
}

// Whole huge pages: the last one is faulted in whole anyway.
std::size_t MappedLength(std::size_t bytes)
{
    return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

}  // namespace

void* AllocateLargePages(std::size_t bytes)
{
    if (!Large(bytes))
        return ::operator new(bytes);
    if (bytes > SIZE_MAX - 2 * kHugePage)
        throw std::bad_alloc();
    const std::size_t length = MappedLength(bytes);
    // Mapped one huge page longer, then cut to a huge-page boundary.
    void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::size_t tail = start + kHugePage - aligned; tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    auto* block = reinterpret_cast<void*>(aligned);
    if (::madvise(block, length, MADV_HUGEPAGE) != 0) {
        // No huge pages here (kernel without them): ordinary pages serve as well.
    }
    return block;
}

bool LargePagesComeZeroed(std::size_t bytes) noexcept
{
    return Large(bytes);
}

bool PrefaultLargePages(void* block, std::size_t bytes, std::size_t first, std::size_t end) noexcept
{
#if defined(MADV_POPULATE_WRITE)
    if (!block || !Large(bytes))
        return false;
    constexpr std::size_t kPage = 4096;
    first &= ~(kPage - 1);
    end = std::min(end, MappedLength(bytes));
    if (first >= end)
        return true;
    return ::madvise(static_cast<char*>(block) + first, end - first, MADV_POPULATE_WRITE) == 0;
#else
    (void)block, (void)bytes, (void)first, (void)end;
    return false;
#endif
}

void FreeLargePages(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (!Large(bytes)) {
        ::operator delete(block);
        return;
    }
    ::munmap(block, MappedLength(bytes));
}

}  // namespace tesselino
