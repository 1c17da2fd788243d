#pragma once
// Where the game reads and writes its shapes file. Beside the data in the
// program folder while the player may change that folder (the build, a copy
// setup installed into the player's folders). Otherwise the shipped file
// stays as it is and edited curves go to the player's own copy,
// ${XDG_DATA_HOME:-~/.local/share}/tesselino/puzzleteile.puz, which is read
// instead of the shipped one once it exists.
#include <filesystem>

#include "game/engine/CurveTable.h"
#include "platform/Problem.h"

namespace tesselino {

class ShapesFilePlace {
public:
    // From the program folder and the player's data folder.
    static ShapesFilePlace FromEnvironment();
    // The shipped file only, read and written in place.
    static ShapesFilePlace InProgramFolder(std::filesystem::path shipped);
    // The shipped file for reading until the player's copy exists.
    static ShapesFilePlace WithPlayerCopy(std::filesystem::path shipped, std::filesystem::path playerCopy);

    // The player's copy when there is one, else the shipped file.
    std::filesystem::path readPath() const;
    const std::filesystem::path& writePath() const { return write_; }

    // Writes the table to writePath (atomically), making the player's folder
    // when it is missing.
    Result<void> Write(const CurveTable& curves) const;

private:
    ShapesFilePlace(std::filesystem::path shipped, std::filesystem::path write);

    std::filesystem::path shipped_;
    std::filesystem::path write_;
};

}  // namespace tesselino
