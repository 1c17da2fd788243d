#pragma once
// The command line of puzzle-tool: a command, positional arguments and
// options ("--name value" or flags "--name").
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Problem.h"

namespace tesselino::tool {

struct ToolArguments {
    std::string Command;
    std::vector<std::string> Positional;
    std::map<std::string, std::string> Values;  // options with a value
    std::set<std::string> Flags;                // options without one

    bool has(const std::string& name) const { return Values.count(name) || Flags.count(name); }
    std::optional<std::string> value(const std::string& name) const;
    // A usage error unless exactly `positional` arguments and only the named
    // options were given.
    Result<void> expect(std::size_t positional, const std::set<std::string>& options) const;
    // The option as a whole number in min..max; a message when it is not.
    Result<std::optional<long long>> number(const std::string& name, long long min, long long max) const;
};

// valueOptions take a value, flagOptions do not; "-o" is short for "--output".
// Unknown options and missing values are usage errors.
Result<ToolArguments> ParseToolArguments(const std::vector<std::string>& args,
                                         const std::set<std::string>& valueOptions,
                                         const std::set<std::string>& flagOptions);

}  // namespace tesselino::tool
