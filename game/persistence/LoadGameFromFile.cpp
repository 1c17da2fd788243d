#include "game/persistence/LoadGameFromFile.h"

#include "game/engine/CurveTable.h"
#include "game/engine/GameState.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RenderAllPieces.h"
#include "game/engine/UserDialogs.h"
#include "game/persistence/CurveMerge.h"
#include "game/persistence/RecoverMotif.h"
#include "game/persistence/SavedGameCheck.h"
#include "game/persistence/SavedGameFile.h"
#include "platform/BitmapFile.h"
#include "platform/MappedFile.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tesselino {

namespace {

// Far above any real game (the largest is a few megabytes).
constexpr std::uint64_t kMaxSavedGameBytes = std::uint64_t{1} << 30;

LoadGameResult Refuse(UserDialogs& dialogs, std::string reason, bool quietly = false)
{
    if (!quietly)
        dialogs.error(kErrorCaption, kIncompatibleGameMessage);
    return {LoadOutcome::Refused, std::move(reason), std::nullopt, std::nullopt};
}

// Damaged means refused before the motif is looked for on disk: the kept
// game's damaged file is refused quietly.
LoadGameResult Load(GameState& game, UserDialogs& dialogs, const std::string& path,
                    const std::function<void()>& beforeChange, bool quietWhenDamaged)
{
    // Mapped, not read: the motif block is read once, straight from the page
    // cache, instead of through two fresh temporary copies of it.
    auto mapped = MappedFile::Open(path, kMaxSavedGameBytes);
    if (!mapped) {
        if (!quietWhenDamaged)
            dialogs.error(kErrorCaption, "Datei " + path + " kann nicht geöffnet werden");
        return {LoadOutcome::Refused, mapped.error().message, std::nullopt, std::nullopt};
    }

    // Version, blocks inside the file, counts within the tables, nothing after the curves.
    auto blocks = ParseSavedGameBlocks(mapped->bytes());
    if (!blocks)
        return Refuse(dialogs, blocks.error().message, quietWhenDamaged);
    const SavedGameFile* file = &blocks->Tables;
    // Parameters, every piece once, links, edge references, curve points.
    if (auto ok = CheckSavedGame(*file); !ok)
        return Refuse(dialogs, ok.error().message, quietWhenDamaged);
    const SavedGameHeader& h = file->Header;

    std::string motifPath = HeaderText(h.MotifPath);
    Picture motif;
    if (h.MotifIncluded) {
        // The embedded motif must be a readable bitmap.
        auto picture = ReadBitmap(blocks->Motif);
        if (!picture)
            return Refuse(dialogs, WithContext(picture.error(), "embedded motif").message, quietWhenDamaged);
        motif = std::move(*picture);
    } else {
        std::optional<RecoveredMotif> found = RecoverMotif(dialogs, motifPath, h.MotifChecksum);
        if (!found) {
            if (beforeChange)
                beforeChange();
            game.EndGame();  // as the abort command; the caller repaints
            return {LoadOutcome::GameEnded, "the motif was not found", std::nullopt, h};
        }
        motif = std::move(found->Motif);
        motifPath = std::move(found->Path);
    }

    // The motif's whole cells hold exactly the saved pieces, each in its own cell.
    if (auto ok = CheckSavedGameGrid(*file, motif.width(), motif.height()); !ok)
        return Refuse(dialogs, ok.error().message, quietWhenDamaged && h.MotifIncluded);

    // Every curve a piece uses gets a number an edge reference can hold.
    auto merge = PlanCurveMerge(game.Curves, file->Curves, file->Pieces);
    if (!merge)
        return Refuse(dialogs, merge.error().message);
    if (merge->AddsCurves)
        dialogs.inform(kHintCaption, kNewCurvesNotice);

    // From here on the file is known to be sound: replace the running game.
    if (beforeChange)
        beforeChange();
    LoadGameResult result{LoadOutcome::Loaded, {}, std::nullopt, h};
    if (h.CommentIncluded && h.ShowCommentOnLoad)
        result.CommentToShow = HeaderText(h.Comment);

    game.CarriedMs = h.ElapsedMs;
    game.MotifPath = motifPath;
    game.MotifChecksumKnown = true;
    game.MotifChecksum = h.MotifChecksum;
    game.MotifPicture = std::move(motif);
    game.SegmentSize = h.SegmentSize;
    game.EffectDepth = h.EffectDepth;
    game.EffectIntensity = h.EffectIntensityPercent / 100.0;
    game.PieceCount = static_cast<std::int32_t>(file->Pieces.size());
    game.FieldCount = static_cast<std::int32_t>(file->Field.size());
    game.StoreCount = static_cast<std::int32_t>(file->Store.size());
    for (int i = 0; i < game.PieceCount; ++i) {
        PieceRecord p = file->Pieces[i];
        for (std::int32_t* e : {&p.EdgeTop, &p.EdgeRight, &p.EdgeBottom, &p.EdgeLeft})
            *e = RemapEdgeReference(*e, merge->NewNumber);
        game.Pieces[i + 1] = p;
    }
    for (int i = 0; i < game.FieldCount; ++i) {
        game.Field[i + 1] = file->Field[i];
        game.Field[i + 1].RedrawMark = 0;
    }
    for (int i = 0; i < game.StoreCount; ++i)
        game.Store[i + 1] = file->Store[i];
    game.Curves = merge->Table;

    game.Running = true;
    game.Finished = false;
    game.FinalMs = 0;
    if (auto made = RenderAllPieces(game, dialogs); !made) {
        GiveUpUnmadeGame(game, dialogs);
        return {LoadOutcome::GameEnded, made.error().message, std::nullopt, h};
    }
    game.StartTick = game.CurrentTick();
    return result;
}

}  // namespace

LoadGameResult LoadGameFromFile(GameState& game, UserDialogs& dialogs, const std::string& path,
                                const std::function<void()>& beforeChange)
{
    return Load(game, dialogs, path, beforeChange, false);
}

LoadGameResult ResumeGameFromFile(GameState& game, UserDialogs& dialogs, const std::string& path,
                                  const std::function<void()>& beforeChange)
{
    return Load(game, dialogs, path, beforeChange, true);
}

Result<SavedGameHeader> ReadSavedGameHeader(const std::string& path)
{
    const MappedFile file = TRY(MappedFile::Open(path, kMaxSavedGameBytes));
    return ParseSavedGameHeader(file.bytes());
}

Picture ReadSavedGamePreview(const std::string& path)
{
    auto file = MappedFile::Open(path, kMaxSavedGameBytes);
    if (!file)
        return {};
    auto header = ParseSavedGameHeader(file->bytes());
    if (!header || !header->PreviewIncluded)
        return {};
    // The bitmap reader checks the block's own sizes against what is there.
    auto picture = ReadBitmap(file->bytes().subspan(sizeof(SavedGameHeader)));
    return picture ? std::move(*picture) : Picture{};
}

bool IsSavedGameFile(const std::string& path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".ppl")
        return true;
    char magic[8] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(magic, sizeof magic) && std::memcmp(magic, "mvpuzgam", sizeof magic) == 0;
}

}  // namespace tesselino
