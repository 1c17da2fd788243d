/*
 * Decides which shapes file path is read and which is written. When the program folder is shared,
 * edits go to a separate copy in the player's data folder. That copy shadows the shipped file for
 * reading as soon as it exists. When both paths are equal, reading and writing happen in place and
 * no folder is created.
 */
#include "game/engine/ShapesFilePlace.h"

#include "game/engine/ShapesFile.h"
#include "platform/ProgramFolder.h"
#include "platform/XdgDataHome.h"

#include <utility>

namespace tesselino {

ShapesFilePlace::ShapesFilePlace(std::filesystem::path shipped, std::filesystem::path write)
    : shipped_(std::move(shipped)), write_(std::move(write))
{
}

ShapesFilePlace ShapesFilePlace::FromEnvironment()
{
    std::filesystem::path shipped = std::filesystem::path(ProgramFolder()) / kShapesFileName;
    // A program folder that is not shared is read and written directly.
    if (!ProgramFolderIsShared())
        return InProgramFolder(std::move(shipped));
    return WithPlayerCopy(std::move(shipped), std::filesystem::path(XdgDataHome()) / "tesselino" / kShapesFileName);
}

ShapesFilePlace ShapesFilePlace::InProgramFolder(std::filesystem::path shipped)
{
    std::filesystem::path write = shipped;
    return ShapesFilePlace(std::move(shipped), std::move(write));
}

ShapesFilePlace ShapesFilePlace::WithPlayerCopy(std::filesystem::path shipped, std::filesystem::path playerCopy)
{
    return ShapesFilePlace(std::move(shipped), std::move(playerCopy));
}

std::filesystem::path ShapesFilePlace::readPath() const
{
    // With an error_code, exists reports false on any failure, so an unreadable player folder
    // falls back to the shipped file.
    std::error_code error;
    // A copy the player's folder holds, even a broken one, is theirs: it is read.
    if (write_ != shipped_ && std::filesystem::exists(write_, error))
        return write_;
    return shipped_;
}

Result<void> ShapesFilePlace::Write(const CurveTable& curves) const
{
    std::error_code error;
    // Only a separate player copy may need its folder created; the shipped file's folder is taken
    // as existing.
    if (write_ != shipped_) {
        std::filesystem::create_directories(write_.parent_path(), error);
        if (error)
            return Fail("cannot make the folder \"" + write_.parent_path().string() + "\": " + error.message(),
                        SystemErrorKind(error.value()), error.value());
    }
    return WriteShapesFile(curves, write_);
}

}  // namespace tesselino
