#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tesselino {

// The answer of every command line program to --help (-h) and --version,
// wherever they stand before "--": the usage, or "<program> (Tesselino)
// <version>", on out and the exit code 0. Nothing when neither was asked.
std::optional<int> AnswerHelpOrVersion(const std::vector<std::string>& args, std::string_view program,
                                       std::string_view version, std::string_view usage, std::ostream& out);

}  // namespace tesselino
