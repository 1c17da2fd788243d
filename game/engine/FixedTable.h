#pragma once
// A table of a fixed number of entries, indexed from 1, allocated once.
// Entries 1..n lie next to each other, so a block of them can be written to
// or read from a file as it is. The largest tables come on huge pages: a
// game state's tables cost a page fault per 4 KiB at their first touch.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/LargePageAllocator.h"

namespace tesselino {

template <typename T>
class FixedTable {
public:
    explicit FixedTable(int capacity)
        : capacity_(capacity > 0 ? capacity : 0), entries_(static_cast<std::size_t>(capacity_) + 1)
    {
    }
    FixedTable(const FixedTable&) = delete;
    FixedTable& operator=(const FixedTable&) = delete;
    FixedTable(FixedTable&&) = default;
    FixedTable& operator=(FixedTable&&) = default;

    int capacity() const { return capacity_; }
    bool holds(int index) const { return index >= 1 && index <= capacity_; }

    // Index 1..capacity(); index 0 is a spare slot that is never stored.
    T& operator[](int index) { return entries_[index]; }
    const T& operator[](int index) const { return entries_[index]; }

    // Entries 1..count as one block; count is clamped to the capacity.
    std::span<T> first(int count) { return {entries_.data() + 1, clamp(count)}; }
    std::span<const T> first(int count) const { return {entries_.data() + 1, clamp(count)}; }

private:
    std::size_t clamp(int count) const
    {
        return static_cast<std::size_t>(count < 0 ? 0 : (count > capacity_ ? capacity_ : count));
    }

    int capacity_;
    std::vector<T, LargePageAllocator<T>> entries_;
};

}  // namespace tesselino
