#include "game/engine/ShuffleIntoStore.h"

#include <algorithm>

#include "game/engine/GameState.h"
#include "game/engine/RandomGenerator.h"

namespace tesselino {

std::vector<std::int32_t> ShuffledPieceOrder(int pieceCount, RandomGenerator& random)
{
    constexpr std::uint64_t kKeyRange = 123456;
    // Each entry packs (kKeyRange + 1 - key) above the piece number, so an
    // ascending sort of the words gives descending keys and, among equal keys,
    // ascending piece numbers: the order of a stable sort by descending key.
    std::vector<std::uint64_t> words(static_cast<std::size_t>(std::max(pieceCount, 0)));
    for (int i = 1; i <= pieceCount; ++i) {
        const std::uint64_t key = static_cast<std::uint64_t>(random.random(kKeyRange)) + 1;
        words[i - 1] = ((kKeyRange + 1 - key) << 32) | static_cast<std::uint32_t>(i);
    }
    std::sort(words.begin(), words.end());
    std::vector<std::int32_t> order(words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
        order[i] = static_cast<std::int32_t>(words[i] & 0xFFFFFFFFu);
    return order;
}

void ShuffleIntoStore(GameState& game, RandomGenerator& random)
{
    const int n = std::clamp(game.PieceCount, 0, game.Store.capacity());
    const std::vector<std::int32_t> order = ShuffledPieceOrder(n, random);
    for (int i = 0; i < n; ++i)
        game.Store[i + 1] = order[i];
    game.StoreCount = n;
}

}  // namespace tesselino
