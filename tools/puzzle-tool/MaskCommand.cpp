// puzzle-tool mask: the mask of one piece of a saved game.
#include "CheckedSavedGame.h"
#include "ToolCommands.h"
#include "game/engine/GameState.h"
#include "game/engine/PieceLimits.h"
#include "game/engine/PieceMask.h"
#include "platform/BitmapFile.h"

namespace tesselino::tool {

int RunMask(const ToolArguments& args)
{
    if (auto ok = args.expect(1, {"output", "piece"}); !ok)
        return UsageError(ok.error().message);
    const std::optional<std::string> output = args.value("output");
    // The piece must be 1..kMaxPieces; when --piece is absent the result holds an empty optional,
    // caught below.
    auto piece = args.number("piece", 1, kMaxPieces);
    if (!piece)
        return UsageError(piece.error().message);
    if (!output || !piece->has_value())
        return UsageError("mask braucht --piece N und -o MASKE.bmp");

    const std::string& path = args.Positional[0];
    auto file = ReadCheckedSavedGame(path);
    if (!file)
        return Failed(file.error().message);
    const int n = static_cast<int>(**piece);
    // The option's range only bounds by kMaxPieces, so the file's real piece count is checked
    // here.
    if (n > static_cast<int>(file->Pieces.size()))
        return Failed(path + ": das Spiel hat nur " + std::to_string(file->Pieces.size()) + " Teile");

    // The outline needs only the piece's edges, the cell size and the file's curves.
    GameState game;
    game.SegmentSize = file->Header.SegmentSize;
    game.Curves = file->Curves;
    game.PieceCount = static_cast<int>(file->Pieces.size());
    // The file's pieces are counted from 0, while the game slot is the 1-based piece number. Only
    // that one slot is filled.
    game.Pieces[n] = file->Pieces[n - 1];
    // The mask is written as a 24-bit bitmap.
    if (auto written = WriteBitmapFile(*output, MakePieceMask(game, n), 24); !written)
        return Failed(written.error().message);
    return 0;
}

}  // namespace tesselino::tool
