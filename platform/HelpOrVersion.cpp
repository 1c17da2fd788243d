/*
 * Walks the arguments in order and answers whichever of --help, -h or --version comes first before
 * "--"; the caller exits with the returned code, or goes on when there is nothing.
 */
#include "platform/HelpOrVersion.h"

namespace tesselino {

std::optional<int> AnswerHelpOrVersion(const std::vector<std::string>& args, std::string_view program,
                                       std::string_view version, std::string_view usage, std::ostream& out)
{
    for (const std::string& arg : args) {
        // Everything after "--" is an operand, even one spelled "--help".
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h") {
            out << usage;
            return 0;
        }
        if (arg == "--version") {
            out << program << " (Tesselino) " << version << "\n";
            return 0;
        }
    }
    // No flag before "--", or an empty list: the program runs normally.
    return std::nullopt;
}

}  // namespace tesselino
