/*
 * Builds the text of a freedesktop shortcut. The target and its arguments are quoted into an Exec
 * command, which, like the name and the working folder, is then escaped as a string value.
 * LinkDisplayName goes the other way: it takes a link path's file name without its extension.
 */
#include "setup/core/DesktopEntry.h"

#include "setup/core/PathText.h"
#include "setup/core/SetupTexts.h"

namespace tesselino::setup {

std::string EscapeDesktopValue(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        // Only a blank at the very start needs \s; later blanks stay as they are.
        case ' ': out += i == 0 ? "\\s" : " "; break;
        default: out += c;
        }
    }
    return out;
}

std::string QuoteExecArgument(std::string_view argument)
{
    std::string out = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        // Inside the quotes, "100%" becomes "100%%".
        if (c == '%')
            out += '%';
        out += c;
    }
    out += '"';
    return out;
}

std::string DesktopEntryText(std::string_view name, std::string_view target, bool targetIsProgram,
                             const std::vector<std::string>& arguments)
{
    std::string folder(target);
    const std::size_t slash = folder.rfind('/');
    // The working folder is the target's parent: "/opt/game/run" gives "/opt/game", and "/run" or
    // a name with no slash gives "/".
    folder = slash == std::string::npos || slash == 0 ? std::string("/") : folder.substr(0, slash);

    std::string exec = QuoteExecArgument(target);
    // A target that is not a program drops the arguments and is opened through xdg-open.
    if (!targetIsProgram)
        exec = "xdg-open " + exec;
    else
        for (const std::string& argument : arguments)
            exec += " " + QuoteExecArgument(argument);
    // The Exec value is escaped a second time here, so a backslash added by quoting reaches the
    // file doubled: an inner '"' is written as \\".
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           EscapeDesktopValue(name) +
           "\n"
           "Comment=" +
           std::string(texts::kLinkDescription) +
           "\n"
           "Exec=" +
           EscapeDesktopValue(exec) +
           "\n"
           "Path=" +
           EscapeDesktopValue(folder) + "\n";
}

std::string LinkDisplayName(std::string_view linkPath)
{
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the name.
    std::string_view name = linkPath.substr(linkPath.rfind('/') + 1);
    for (std::string_view extension : {".desktop", ".lnk"}) {
        // A name that is only the extension, such as ".lnk", is kept whole.
        if (name.size() > extension.size() && EndsWithNoCase(name, extension)) {
            name.remove_suffix(extension.size());
            break;
        }
    }
    return std::string(name);
}

}  // namespace tesselino::setup
