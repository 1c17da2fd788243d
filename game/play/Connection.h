#pragma once
// A fit found by the join search: the partner record and the side of the
// searching record it fits on.
#include "game/play/Direction.h"

namespace tesselino {

struct Connection {
    int record = 0;  // 0: nothing fits
    Direction direction = Direction::None;

    explicit operator bool() const { return record != 0; }
    friend bool operator==(const Connection&, const Connection&) = default;
};

}  // namespace tesselino
