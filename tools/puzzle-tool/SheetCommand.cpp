// puzzle-tool sheet: loads a game as the load command does, answering every
// question No, and writes the finished picture as the export does.
#include <iostream>

#include "ToolCommands.h"
#include "ToolDialogs.h"
#include "game/engine/GameState.h"
#include "game/engine/ShapesFile.h"
#include "game/persistence/ExportFinishedPuzzle.h"
#include "game/persistence/LoadGameFromFile.h"
#include "platform/ProgramFolder.h"

namespace tesselino::tool {

int RunSheet(const ToolArguments& args)
{
    if (auto ok = args.expect(1, {"output", "shapes"}); !ok)
        return UsageError(ok.error());
    const std::optional<std::string> output = args.value("output");
    if (!output)
        return UsageError("sheet braucht -o BILD.bmp");

    // The program's own curves, as the game would hold them when loading.
    GameState game;
    const std::optional<std::string> shapes = args.value("shapes");
    const std::string shapesPath = shapes.value_or(ProgramFolder() + ShapesFileName);
    if (auto read = ReadShapesFile(game.Curves, shapesPath); !read && shapes)
        return Failed(shapesPath + ": " + read.error());

    ToolDialogs dialogs(false);
    const LoadGameResult loaded = LoadGameFromFile(game, dialogs, args.Positional[0]);
    switch (loaded.Outcome) {
    case LoadOutcome::Loaded: break;
    case LoadOutcome::GameEnded:
        return Failed(args.Positional[0] + ": das Motiv ist weder eingebettet noch unverändert an seinem Ort");
    case LoadOutcome::Refused: return Failed(args.Positional[0] + ": " + loaded.Reason);
    }
    if (auto written = ExportPieceSheet(game.PieceSheet, *output); !written)
        return Failed(written.error());
    return 0;
}

}  // namespace tesselino::tool
