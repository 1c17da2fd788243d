#pragma once
// The room left on the disk a folder is to be made on.
#include <cstdint>
#include <optional>
#include <string>

namespace tesselino::setup {

// Bytes an ordinary user may still write below folder, asked of the nearest
// folder on the way that exists; empty when the system cannot tell.
std::optional<std::uint64_t> FreeSpace(const std::string& folder);

}  // namespace tesselino::setup
