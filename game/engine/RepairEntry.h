#pragma once
// One entry of the field repair's working list: a field record and its stamp.
#include <cstdint>

namespace tesselino {

struct RepairEntry {
    std::int32_t Record = 0;
    std::int32_t Stamp = 0;
};

}  // namespace tesselino
