#pragma once
// What `puzzle` makes of its command line, after the window toolkit took
// its own options: a picture or saved game to open, a text to print, or a
// refusal (German, for the terminal).
#include <string>
#include <vector>

namespace tesselino {

struct GameCommandLine {
    enum class Action { Play, PrintHelp, PrintVersion, Refuse };
    Action action = Action::Play;
    std::string file;     // Play: the picture or saved game to open, or empty
    std::string message;  // Refuse: why
};

extern const char* const kGameUsage;

// arguments without the program name. Help and version are found also
// among options the toolkit has not taken yet.
GameCommandLine ParseGameCommandLine(const std::vector<std::string>& arguments);

}  // namespace tesselino
