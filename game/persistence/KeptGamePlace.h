#pragma once
// Where the running game is kept between runs of the program:
// ${XDG_STATE_HOME:-$HOME/.local/state}/tesselino/laufendes-spiel.ppl.
#include <string>

#include "platform/Problem.h"

namespace tesselino {

class KeptGamePlace {
public:
    // The folder below the user's state folder. A relative or empty
    // XDG_STATE_HOME is ignored, as the base directory rules say.
    static KeptGamePlace FromEnvironment();
    explicit KeptGamePlace(std::string folder);

    const std::string& folder() const { return folder_; }
    std::string gamePath() const { return folder_ + "/laufendes-spiel.ppl"; }
    // The name a damaged kept game gets when it is moved aside, for a date
    // such as "2026-12-15"; n > 1 tells apart several on one day.
    std::string damagedPath(const std::string& date, int n = 1) const;
    // The name a kept game still waiting for its motif gets when a new game
    // takes its place.
    std::string waitingPath(const std::string& date, int n = 1) const;

    // Makes the folder and its missing parents (the folder itself private to
    // the user). Fails when it cannot be made or a file stands in its place.
    Result<void> MakeFolder() const;

private:
    std::string folder_;
};

}  // namespace tesselino
