#pragma once
// The player's data folder of the freedesktop base directory rules:
// $XDG_DATA_HOME, or ~/.local/share when it is unset, empty or relative.
// No trailing '/'.
#include <string>

namespace tesselino {

std::string XdgDataHome();

}  // namespace tesselino
