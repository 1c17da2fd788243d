#pragma once
// Memory for pictures and game tables. Fresh memory costs a page fault per
// 4 KiB at its first touch, and on some machines a fault costs more than
// drawing the page: the field picture alone took tens of milliseconds of the
// start in faults. Large blocks are mapped on huge-page (2 MiB) boundaries
// and offered to the kernel for transparent huge pages, which fault in
// 2 MiB at a time; where the kernel has none they act as usual.
// Blocks from half a huge page up are rounded up to whole huge pages;
// smaller ones come from operator new.
#include <cstddef>

namespace tesselino {

void* AllocateLargePages(std::size_t bytes);  // throws std::bad_alloc
void FreeLargePages(void* block, std::size_t bytes) noexcept;

// Whether a block of this size comes fresh from the kernel, all zeros.
bool LargePagesComeZeroed(std::size_t bytes) noexcept;
// Faults in bytes first..end - 1 of a block as a write would, without
// changing a byte, so the first real touch costs no fault; other threads may
// use the block meanwhile. False where it cannot (a block from operator new,
// a kernel without the request).
bool PrefaultLargePages(void* block, std::size_t bytes, std::size_t first, std::size_t end) noexcept;

template <typename T>
class LargePageAllocator {
public:
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(AllocateLargePages(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { FreeLargePages(block, count * sizeof(T)); }

    template <typename U>
    bool operator==(const LargePageAllocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace tesselino
