#pragma once
// Loading a saved game as the load command would, without windows: the
// curves come from --shapes or the program's shapes file, and every question
// is answered No.
#include <optional>
#include <string>

#include "ToolArguments.h"
#include "game/engine/GameState.h"
#include "game/engine/ShapesFile.h"
#include "game/engine/ShapesFilePlace.h"
#include "game/engine/SilentDialogs.h"
#include "game/persistence/LoadGameFromFile.h"
#include "platform/Problem.h"

namespace tesselino::tool {

// The message names the file and what is wrong with it.
inline Result<void> LoadAsTheGame(GameState& game, const ToolArguments& args, const std::string& input)
{
    // A missing shapes file (the player's copy or the shipped one) leaves the built-in curves, as in the game;
    // one named on the command line must be readable.
    const std::optional<std::string> shapes = args.value("shapes");
    const std::string shapesPath = shapes.value_or(ShapesFilePlace::FromEnvironment().readPath().string());
    if (auto read = ReadShapesFile(game.Curves, shapesPath); !read && shapes)
        return Fail(WithContext(read.error(), shapesPath));

    SilentDialogs dialogs;
    const LoadGameResult loaded = LoadGameFromFile(game, dialogs, input);
    switch (loaded.Outcome) {
    case LoadOutcome::Loaded: return {};
    case LoadOutcome::GameEnded:
        return Fail(input + ": das Motiv ist weder eingebettet noch unverändert an seinem Ort");
    case LoadOutcome::Refused: break;
    }
    return Fail(input + ": " + loaded.Reason);
}

}  // namespace tesselino::tool
