#pragma once
// Builds package files. Every reserved field and slot is written as zero;
// blocks and entries follow each other in the order the reader expects.
#include "platform/Problem.h"
#include "setup/core/Package.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tesselino::setup {

// The package bytes for a description and one content per entry (the entries'
// offsets and sizes are computed here). Refuses texts longer than their field,
// more than 100 entries and a run file out of range. Names are written as
// given, so tests can build packages the installer must refuse. Its problems
// are German sentences for the package's maker, as mvpack shows them.
Result<std::vector<std::uint8_t>> BuildPackage(const Package& description,
                                               const std::vector<std::vector<std::uint8_t>>& contents);

}  // namespace tesselino::setup
