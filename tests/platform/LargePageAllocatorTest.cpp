/*
 * Checks three things: blocks from AllocateLargePages are wholly writable and stay intact when
 * their neighbours are freed; PrefaultLargePages, even when run from a second thread, never alters
 * a block's bytes; and a field-sized Picture starts black and owns its pixels through copies and
 * reshapes. Each block is freed with the same size it was allocated with.
 */
#include "platform/LargePageAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/Picture.h"

using tesselino::AllocateLargePages;
using tesselino::FreeLargePages;
using tesselino::LargePagesComeZeroed;
using tesselino::Picture;
using tesselino::PrefaultLargePages;

// Sizes around the huge page and past whole ones: every byte of each block
// is the caller's, and freeing one block leaves the others whole.
TEST(LargePageAllocator, EveryByteOfSmallAndLargeBlocksIsUsableAndBlocksStayApart)
{
    // 2 << 20 is 2,097,152 bytes, which is 2 MiB.
    constexpr std::size_t kHuge = std::size_t{2} << 20;
    // The last size is 9,600,000 bytes: 2000 x 1600 pixels at 3 bytes each, the same as the
    // Picture in the third test.
    const std::size_t sizes[] = {1,     4096,      kHuge / 2 - 1,     kHuge / 2,      kHuge - 1,
                                 kHuge, kHuge + 1, 3 * kHuge + 12345, 2000 * 1600 * 3};
    std::vector<std::uint8_t*> blocks;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        auto* block = static_cast<std::uint8_t*>(AllocateLargePages(sizes[i]));
        ASSERT_NE(block, nullptr);
        // Each block is filled with its own index plus one (block 0 with 1, block 8 with 9), so a
        // byte left over from a neighbour would show up as the wrong value.
        std::memset(block, static_cast<int>(i + 1), sizes[i]);
        blocks.push_back(block);
    }
    // Only the even-indexed blocks are freed first, so the odd ones are checked while the blocks
    // next to them are already gone.
    for (std::size_t i = 0; i < blocks.size(); i += 2)
        FreeLargePages(blocks[i], sizes[i]);
    for (std::size_t i = 1; i < blocks.size(); i += 2) {
        // The first, middle and last byte are enough to catch a block that was unmapped or
        // overwritten.
        EXPECT_EQ(blocks[i][0], i + 1);
        EXPECT_EQ(blocks[i][sizes[i] / 2], i + 1);
        EXPECT_EQ(blocks[i][sizes[i] - 1], i + 1);
        FreeLargePages(blocks[i], sizes[i]);
    }
}

// Faulting in (from another thread while this one writes) changes no byte:
// what was written stays, the rest of a fresh block stays zero.
TEST(LargePageAllocator, PrefaultingChangesNoByteAndLeavesSmallBlocksAlone)
{
    constexpr std::size_t kSize = 3 * (std::size_t{2} << 20) + 12345;
    auto* block = static_cast<std::uint8_t*>(AllocateLargePages(kSize));
    // This is asked before any write; when it is false, only the written bytes can be checked.
    const bool zeroed = LargePagesComeZeroed(kSize);
    // The prefaulter covers the last two thirds of the block while this thread writes to all of
    // it, so both touch the same pages at the same time.
    std::thread prefaulter([&] { PrefaultLargePages(block, kSize, kSize / 3, kSize); });
    for (std::size_t i = 0; i < kSize; i += 4096 * 3)
        block[i] = 7;
    prefaulter.join();
    // A second pass over the whole block, after the join, must leave the bytes alone too.
    PrefaultLargePages(block, kSize, 0, kSize);
    for (std::size_t i = 0; i < kSize; ++i) {
        // The stride of 12,288 bytes is three 4 KiB pages, so about one page in three gets a
        // write.
        if (i % (4096 * 3) == 0) {
            ASSERT_EQ(block[i], 7) << i;
        } else if (zeroed) {
            ASSERT_EQ(block[i], 0) << i;
        }
    }
    FreeLargePages(block, kSize);

    void* small = AllocateLargePages(4096);
    // For a single 4 KiB block, the test expects prefaulting to report false and no promise of
    // zeroed memory.
    EXPECT_FALSE(PrefaultLargePages(small, 4096, 0, 4096));
    EXPECT_FALSE(LargePagesComeZeroed(4096));
    FreeLargePages(small, 4096);
}

TEST(LargePageAllocator, AFieldSizedPictureIsBlackAndKeepsItsPixelsThroughCopiesAndReshapes)
{
    Picture field(2000, 1600, 24);
    EXPECT_EQ(field.pixel(1999, 1599), 0u);
    field.setPixel(1999, 1599, 0x123456);
    field.setPixel(0, 0, 0x654321);
    const Picture copy = field;
    EXPECT_EQ(copy, field);
    // After the reshape, even the pixel at (0, 0) reads 0. The copy still holds its old value, so
    // the copy has its own storage.
    field.reshape(1800, 1700, 32);
    EXPECT_EQ(field.pixel(1799, 1699), 0u);
    EXPECT_EQ(field.pixel(0, 0), 0u);
    EXPECT_EQ(copy.pixel(1999, 1599), 0x123456u);
}
