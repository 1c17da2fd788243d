// puzzle-tool: makes puzzle files, inspects saved games and measures the
// engine, without a window.
#include <iostream>
#include <string>
#include <vector>

#include "ToolArguments.h"
#include "ToolCommands.h"
#include "platform/HelpOrVersion.h"

int main(int argc, char** argv)
{
    using namespace tesselino::tool;
    // The program name is dropped, so every later step sees only the arguments.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Help and version are checked before the arguments are parsed; when one of them is answered,
    // its status is returned as it is.
    if (const auto answered = tesselino::AnswerHelpOrVersion(args, "puzzle-tool", TESSELINO_VERSION, kUsage, std::cout))
        return *answered;
    // The two lists are the option names the parser accepts; any parse error ends as a usage error
    // with status 2.
    auto parsed = ParseToolArguments(
        args,
        {"output", "size", "depth", "intensity", "seed", "player", "comment", "shapes", "piece", "field", "picture"},
        {"preview", "embed-motif", "quick", "photos"});
    if (!parsed)
        return UsageError(parsed.error().message);
    const std::string& command = parsed->Command;
    if (command == "new")
        return RunNew(*parsed);
    if (command == "info")
        return RunInfo(*parsed);
    if (command == "sheet")
        return RunSheet(*parsed);
    if (command == "mask")
        return RunMask(*parsed);
    if (command == "bench")
        return RunBench(*parsed);
    if (command == "autoplay")
        return RunAutoplay(*parsed);
    // An empty command and an unknown one both end with status 2, and the second message names the
    // word that was given.
    if (command.empty())
        return UsageError("es fehlt der Befehl");
    return UsageError("unbekannter Befehl \"" + command + "\"");
}
