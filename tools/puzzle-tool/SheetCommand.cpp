// puzzle-tool sheet: loads a game as the load command does, answering every
// question No, and writes the finished picture as the export does.
#include <iostream>

#include "LoadAsTheGame.h"
#include "ToolCommands.h"
#include "game/engine/GameState.h"
#include "game/persistence/ExportFinishedPuzzle.h"

namespace tesselino::tool {

int RunSheet(const ToolArguments& args)
{
    if (auto ok = args.expect(1, {"output", "shapes"}); !ok)
        return UsageError(ok.error().message);
    const std::optional<std::string> output = args.value("output");
    if (!output)
        return UsageError("sheet braucht -o BILD.bmp");

    GameState game;
    if (auto loaded = LoadAsTheGame(game, args, args.Positional[0]); !loaded)
        return Failed(loaded.error().message);
    if (auto written = ExportPieceSheet(game.PieceSheet, *output); !written)
        return Failed(written.error().message);
    return 0;
}

}  // namespace tesselino::tool
