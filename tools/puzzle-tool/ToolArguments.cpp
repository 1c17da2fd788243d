/*
 * Turns the tool's argument words into a command, positional arguments, option values and flags,
 * and answers the commands' questions about them. ParseToolArguments runs first, against the sets
 * of all value options and all flag options. Each command then calls expect with its own
 * positional count and option names, and reads its options with value, has or number. A value
 * option given twice keeps the last value.
 */
#include "ToolArguments.h"

#include <charconv>

namespace tesselino::tool {

std::optional<std::string> ToolArguments::value(const std::string& name) const
{
    // An absent option gives nullopt. An option given with an empty value gives an empty string.
    auto it = Values.find(name);
    if (it == Values.end())
        return std::nullopt;
    return it->second;
}

Result<void> ToolArguments::expect(std::size_t positional, const std::set<std::string>& options) const
{
    // Exactly `positional` arguments are required; the message names the first extra one.
    if (Positional.size() < positional)
        return Fail("zu wenige Argumente für " + Command);
    if (Positional.size() > positional)
        return Fail("überzähliges Argument \"" + Positional[positional] + "\"");
    // Options known to the parser but not to this command are rejected here.
    for (const auto& [name, v] : Values)
        if (!options.count(name))
            return Fail("die Option --" + name + " gehört nicht zu " + Command);
    for (const std::string& name : Flags)
        if (!options.count(name))
            return Fail("die Option --" + name + " gehört nicht zu " + Command);
    return {};
}

Result<std::optional<long long>> ToolArguments::number(const std::string& name, long long min, long long max) const
{
    const std::optional<std::string> text = value(name);
    // An absent option succeeds with an empty optional, so callers apply their own defaults.
    if (!text)
        return std::optional<long long>{};
    long long v = 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, v);
    // from_chars rejects a leading '+' or space. ptr != end rejects trailing text such as "12x",
    // and an empty value is rejected too.
    if (ec != std::errc() || ptr != end || text->empty())
        return Fail("--" + name + " erwartet eine ganze Zahl, nicht \"" + *text + "\"");
    if (v < min || v > max)
        return Fail("--" + name + " muss zwischen " + std::to_string(min) + " und " + std::to_string(max) + " liegen");
    return std::optional<long long>{v};
}

Result<ToolArguments> ParseToolArguments(const std::vector<std::string>& args,
                                         const std::set<std::string>& valueOptions,
                                         const std::set<std::string>& flagOptions)
{
    ToolArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // The first non-option word becomes the command and the rest become positional arguments.
        // A lone "-" counts as positional, and after "--" every word does, even one starting with
        // '-'.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (parsed.Command.empty())
                parsed.Command = arg;
            else
                parsed.Positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "-o" stands for output and "--name" for name. Any other single-dash word, such as "-x",
        // gets an empty name and fails below as an unknown option.
        std::string name = arg == "-o" ? "output" : (arg.rfind("--", 0) == 0 ? arg.substr(2) : "");
        std::optional<std::string> inlineValue;
        // "--size=80" splits into the name "size" and the value "80".
        if (const std::size_t eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (valueOptions.count(name)) {
            if (!inlineValue) {
                // The next word is taken as the value even if it begins with '-'.
                if (i + 1 >= args.size())
                    return Fail("der Option " + arg + " fehlt ihr Wert");
                inlineValue = args[++i];
            }
            parsed.Values[name] = *inlineValue;
        } else if (flagOptions.count(name) && !inlineValue) {
            parsed.Flags.insert(name);
        } else {
            return Fail("unbekannte Option " + arg);
        }
    }
    return parsed;
}

}  // namespace tesselino::tool
