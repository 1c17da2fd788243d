/*
 * Checks that ShuffledPieceOrder gives the piece order of a plain bubble sort on random keys,
 * largest first, with equal keys left in piece order. It also checks that ShuffleIntoStore puts
 * each piece from 1 to PieceCount into the store exactly once.
 */
#include "game/engine/ShuffleIntoStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "game/engine/GameState.h"
#include "game/engine/RandomGenerator.h"

using namespace tesselino;

namespace {

// The plain form: N - 1 passes of neighbour swaps while the second key is greater.
std::vector<std::int32_t> BubbleOrder(int n, RandomGenerator& random)
{
    std::vector<std::int32_t> keys(n), list(n);
    for (int i = 0; i < n; ++i)
        keys[i] = random.random(123456) + 1;
    std::iota(list.begin(), list.end(), 1);
    for (int pass = 1; pass < n; ++pass)
        for (int j = 0; j + 1 < n; ++j)
            if (keys[j + 1] > keys[j]) {
                std::swap(keys[j], keys[j + 1]);
                std::swap(list[j], list[j + 1]);
            }
    return list;
}

}  // namespace

TEST(ShuffleIntoStore, GivesTheOrderOfTheBubblePasses)
{
    for (int n : {0, 1, 2, 25, 500}) {
        // Two generators with the same seed give both sides the same keys; n doubles as the seed,
        // and 0 and 1 give empty and single lists.
        RandomGenerator a(n), b(n);
        EXPECT_EQ(ShuffledPieceOrder(n, a), BubbleOrder(n, b)) << n;
    }
}

TEST(ShuffleIntoStore, EqualKeysKeepPieceOrder)
{
    // 3000 keys out of 123456 give a few dozen ties.
    RandomGenerator a(99), b(99);
    EXPECT_EQ(ShuffledPieceOrder(3000, a), BubbleOrder(3000, b));
}

TEST(ShuffleIntoStore, FillsTheStoreWithEveryPieceOnce)
{
    GameState game;
    game.PieceCount = 40;
    RandomGenerator r(5);
    ShuffleIntoStore(game, r);
    ASSERT_EQ(game.StoreCount, 40);
    // The first 40 store entries are sorted and compared with 1 to 40, which catches both
    // duplicates and missing pieces.
    std::vector<std::int32_t> seen(game.Store.first(40).begin(), game.Store.first(40).end());
    std::sort(seen.begin(), seen.end());
    std::vector<std::int32_t> all(40);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(seen, all);
}
