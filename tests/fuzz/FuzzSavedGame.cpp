// Loading a saved game, as "Spielstand laden" does: any file is either loaded
// or refused with the incompatibility message, leaving the running game as it
// was. A game that loads is saved again into a file that passes every check,
// and the file's blocks survive being written and split again.
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/SilentDialogs.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/SaveGameToFile.h"
#include "game/persistence/SavedGameCheck.h"
#include "game/persistence/SavedGameFile.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace tesselino;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (auto blocks = ParseSavedGame({data, size})) {
        const auto bytes = SerializeSavedGame(*blocks);
        auto again = ParseSavedGame(bytes);
        FUZZ_CHECK(again && SerializeSavedGame(*again) == bytes);
    }

    static fuzz::InputFile file;
    static GameState game([] { return std::uint32_t{1000}; });
    file.write(data, size);
    // Each input starts from the same program: no game, the built-in curves.
    game.Running = false;
    game.PieceCount = game.FieldCount = game.StoreCount = 0;
    InstallBuiltInCurves(game.Curves);

    SilentDialogs dialogs;
    const LoadGameResult result = LoadGameFromFile(game, dialogs, file.path());
    switch (result.Outcome) {
    case LoadOutcome::Refused:
        FUZZ_CHECK(!result.Reason.empty() && dialogs.messages == 1 && dialogs.lastText == kIncompatibleGameMessage);
        FUZZ_CHECK(!game.Running && game.PieceCount == 0 && game.Curves.CurveCount() == 2);
        break;
    case LoadOutcome::GameEnded: FUZZ_CHECK(!game.Running); break;
    case LoadOutcome::Loaded: {
        FUZZ_CHECK(game.Running && game.PieceCount > 0);
        const SavedGameFile saved = SavedGameFromState(game, SaveOptions{});
        auto reparsed = ParseSavedGame(SerializeSavedGame(saved));
        FUZZ_CHECK(reparsed.has_value());
        FUZZ_CHECK(CheckSavedGame(*reparsed).has_value());
        FUZZ_CHECK(CheckSavedGameGrid(*reparsed, game.MotifPicture.width(), game.MotifPicture.height()).has_value());
        break;
    }
    }
    return 0;
}
