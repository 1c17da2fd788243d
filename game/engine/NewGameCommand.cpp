/*
 * RunNewGameCommand shows the dialog, checks the choice and asks about the running game; only
 * after all three pass does it run beforeBuilding, clear the old game, install curves if there are
 * none and call StartNewGame. StartNewGame fills GameState's parameters, cuts the motif into
 * MotifPicture, builds the piece records, renders the sheet and shuffles the pieces into the
 * store. A failed render goes to GiveUpUnmadeGame, which clears the same state as
 * GiveUpRunningGame and then reports the error.
 */
#include "game/engine/NewGameCommand.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "game/engine/BuildPieceRecords.h"
#include "game/engine/CurveTable.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/EngineTexts.h"
#include "game/engine/GameState.h"
#include "game/engine/RenderAllPieces.h"
#include "game/engine/ShuffleIntoStore.h"
#include "game/engine/UserDialogs.h"
#include "platform/PictureTexts.h"

namespace tesselino {

Result<void> CheckNewGameChoice(const MotifChoice& choice, int segmentSize, bool shrinkLarge)
{
    const Picture* motif = choice.Motif;
    if (!motif || motif->empty())
        return Fail("no motif chosen", Problem::Kind::NotFound);
    // The dialog's own size counts only when large motifs are not shrunk and that size is known;
    // then the larger of it and the loaded motif is checked.
    const bool original = !shrinkLarge && choice.Original.width > 0;
    const int width = original ? std::max(choice.Original.width, motif->width()) : motif->width();
    const int height = original ? std::max(choice.Original.height, motif->height()) : motif->height();
    if (width > kMaxMotifWidth || height > kMaxMotifHeight)
        return Fail("the motif is larger than 1600 x 1200", Problem::Kind::TooLarge);
    // Only whole cells count: an 830 x 610 motif at size 80 gives 10 * 7 = 70 pieces. A size of 0
    // or less gives 0 and is refused.
    const long long pieces =
        segmentSize > 0 ? static_cast<long long>(motif->width() / segmentSize) * (motif->height() / segmentSize) : 0;
    if (pieces < kMinPieces || pieces > kMaxPieces)
        return Fail("the piece count " + std::to_string(pieces) + " is outside 4..20000", Problem::Kind::InvalidInput);
    return {};
}

const char* NewGameChoiceNotice(const Problem& problem)
{
    switch (problem.kind) {
    case Problem::Kind::NotFound: return kNoMotifText;
    case Problem::Kind::TooLarge: return kMotifTooLargeText;
    default: return kPieceCountNotice;
    }
}

bool MayGiveUpRunningGame(const GameState& game, UserDialogs& dialogs)
{
    return !game.Running ||
           dialogs.ask(kNewGameCaption, kGiveUpRunningGameQuestion, MessageIcon::Question, DialogAnswer::No);
}

void GiveUpRunningGame(GameState& game)
{
    // EndGame leaves the store list and the sheet in place, so both are emptied here.
    game.EndGame();
    // The old sheet keeps its memory for the new one.
    game.StoreCount = 0;
    game.PieceSheet.reshape(0, 0, 24);
}

void CutMotifToWholeCells(const Picture& motif, int segmentSize, Picture& cut)
{
    // Each side is rounded down to whole cells, which drops the rest at the right and bottom: 830
    // at size 80 gives 800.
    const int width = segmentSize > 0 ? motif.width() / segmentSize * segmentSize : 0;
    const int height = segmentSize > 0 ? motif.height() / segmentSize * segmentSize : 0;
    cut.reshape(width, height, 24);
    const int inBytes = motif.bytesPerPixel();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = motif.row(y);
        std::uint8_t* out = cut.row(y);
        if (inBytes == 3) {
            std::memcpy(out, in, static_cast<std::size_t>(width) * 3);
            continue;
        }
        // Only the cells are converted: the dialog's motif has 32 bits. The
        // fixed step lets the compiler vectorise the loop.
        for (int x = 0; x < width; ++x, in += 4, out += 3) {
            // Any picture that is not 3 bytes per pixel is read as 4 bytes per pixel, and the
            // fourth byte is dropped.
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
}

bool StartNewGame(GameState& game, const NewGameChoice& choice, RandomGenerator& random, UserDialogs& dialogs)
{
    const NewGameSettings& s = choice.Settings;
    game.FieldCount = 0;
    game.CarriedMs = 0;
    game.FinalMs = 0;
    game.MotifPath = s.MotifPath;
    game.MotifChecksumKnown = false;
    dialogs.showProgress(kPreparingProgress, 0.2);
    game.Finished = false;
    // Running is set before building, so a failed render leaves a running game for
    // GiveUpUnmadeGame to end.
    game.Running = true;
    game.SegmentSize = s.SegmentSize;
    game.EffectDepth = s.EffectDepth;
    // The dialog's value becomes a fraction: 2 gives 0.02.
    game.EffectIntensity = s.EffectIntensity / 100.0;
    dialogs.showProgress(kPreparingProgress, 0.5);
    CutMotifToWholeCells(choice.Motif, s.SegmentSize, game.MotifPicture);
    dialogs.showProgress(kPreparingProgress, 0.7);
    // The grid was checked with the choice; a refusal (no curves) would
    // leave PieceCount 0, a game without pieces.
    std::ignore = BuildPieceRecords(game, random);
    if (!RenderAllPieces(game, dialogs)) {
        GiveUpUnmadeGame(game, dialogs);
        return false;
    }
    ShuffleIntoStore(game, random);
    // StartTick is taken after the pieces are made and shuffled; CarriedMs was already set to zero
    // above.
    game.StartTick = game.CurrentTick();
    return true;
}

void GiveUpUnmadeGame(GameState& game, UserDialogs& dialogs)
{
    game.EndGame();
    game.StoreCount = 0;
    game.PieceSheet.reshape(0, 0, 24);
    dialogs.error(kErrorCaption, kOutOfMemoryText);
}

bool RunNewGameCommand(GameState& game, UserDialogs& dialogs, RandomGenerator& random,
                       const NewGameSettings& startValues, const ShowNewGameDialog& showDialog,
                       const RememberNewGameChoice& remember, const std::function<void()>& beforeBuilding)
{
    std::optional<NewGameChoice> choice = showDialog(startValues);
    MotifChoice motif;
    // motif.Original stays 0 x 0 and the check uses the default shrinkLarge, so only the loaded
    // motif's size is checked.
    if (choice)
        motif.Motif = &choice->Motif;
    // Cancelled, refused or not given up: a running game goes on as it was,
    // clock included.
    if (!choice || !CheckNewGameChoice(motif, choice->Settings.SegmentSize) || !MayGiveUpRunningGame(game, dialogs)) {
        // StartTick is moved to now only when no game is running.
        if (!game.Running)
            game.StartTick = game.CurrentTick();
        return false;
    }
    // beforeBuilding still sees the old game's tables, because GiveUpRunningGame runs after it.
    if (beforeBuilding)
        beforeBuilding();
    if (game.Running)
        GiveUpRunningGame(game);
    if (game.Curves.NameableCount() == 0)
        InstallBuiltInCurves(game.Curves);
    // The settings are remembered before building, so they are kept even if StartNewGame fails.
    if (remember)
        remember(choice->Settings);
    return StartNewGame(game, *choice, random, dialogs);
}

}  // namespace tesselino
