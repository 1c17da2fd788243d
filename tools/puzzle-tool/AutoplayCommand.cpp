// puzzle-tool autoplay: loads a game as the load command does, plays it to
// its end through the play surface's mouse entry points and saves it with
// the options it was saved with.
#include "LoadAsTheGame.h"
#include "ToolCommands.h"
#include "game/engine/GameState.h"
#include "game/persistence/SaveGameToFile.h"
#include "game/play/AutoPlayer.h"
#include "game/play/PlaySurface.h"
#include "platform/BitmapFile.h"
#include "platform/ProgramFolder.h"

namespace tesselino::tool {

// Needs exactly the saved game as its one positional argument, plus -o. The optional field
// argument also writes the finished field picture as a 24-bit bitmap.
int RunAutoplay(const ToolArguments& args)
{
    if (auto ok = args.expect(1, {"output", "field", "shapes"}); !ok)
        return UsageError(ok.error().message);
    const std::optional<std::string> output = args.value("output");
    if (!output)
        return UsageError("autoplay braucht -o SPIEL.ppl");
    const std::string& input = args.Positional[0];
    // The header is read separately, before loading, because its player name, comment and flags
    // are copied into the save options once the game is finished.
    const auto header = ReadSavedGameHeader(input);
    if (!header)
        return Failed(input + ": " + header.error().message);

    GameState game;
    if (auto loaded = LoadAsTheGame(game, args, input); !loaded)
        return Failed(loaded.error().message);

    PlaySurface surface(game);
    // textur1.jpg is the felt texture the assets tool writes into its output folder.
    surface.SetBackgroundPath(ProgramFolder() + "textur1.jpg");
    surface.CreatePictures();
    surface.GameLoaded();
    if (auto played = AutoPlayer(game, surface).Play(); !played)
        return Failed(input + ": " + played.error().message);

    // The options are rebuilt from the original header so that the finished game is saved with the
    // same name, comment and embedded parts as the input.
    SaveOptions options;
    options.PlayerName = HeaderText(header->PlayerName);
    options.Comment = HeaderText(header->Comment);
    options.CommentIncluded = header->CommentIncluded != 0;
    options.ShowCommentOnLoad = header->ShowCommentOnLoad != 0;
    options.PreviewIncluded = header->PreviewIncluded != 0;
    options.MotifIncluded = header->MotifIncluded != 0;
    if (auto saved = SaveGameToFile(game, options, *output); !saved)
        return Failed(saved.error().message);
    // The field picture is written only after the game was saved. A failure here returns non-zero
    // even though the saved game already exists.
    if (const std::optional<std::string> field = args.value("field"))
        if (auto written = WriteBitmapFile(*field, game.FieldPicture, 24); !written)
            return Failed(*field + ": " + written.error().message);
    return 0;
}

}  // namespace tesselino::tool
