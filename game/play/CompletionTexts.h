#pragma once
// The lines the end window shows under the congratulation, as label and
// value ("Ihre Zeit:", "0:12:34"), and the remark about the best times.
#include <string>
#include <utility>
#include <vector>

#include "game/engine/CompletionReport.h"

namespace tesselino {

std::vector<std::pair<std::string, std::string>> CompletionRows(const CompletionReport& report);
// "Das ist eine neue Bestzeit!", the place among the ten best, or empty.
std::string CompletionRemark(const CompletionReport& report);

}  // namespace tesselino
