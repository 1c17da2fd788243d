#pragma once
// Piece numbers of the store strip, left to right, at positions 1..StoreCount.
#include <cstdint>

#include "game/engine/FixedTable.h"

namespace tesselino {

using StoreList = FixedTable<std::int32_t>;

}  // namespace tesselino
