#pragma once
// Deals all pieces of a new game into the store list in random order.
#include <cstdint>
#include <vector>

namespace tesselino {

class GameState;
class RandomGenerator;

// Draws one key Random(123456) + 1 per piece, in piece order, and returns the
// piece numbers 1..pieceCount sorted by descending key; equal keys keep piece
// number order.
std::vector<std::int32_t> ShuffledPieceOrder(int pieceCount, RandomGenerator& random);

// StoreList = ShuffledPieceOrder of PieceCount; StoreCount = PieceCount.
void ShuffleIntoStore(GameState& game, RandomGenerator& random);

}  // namespace tesselino
