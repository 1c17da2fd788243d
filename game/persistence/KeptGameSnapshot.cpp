/*
 * Take runs on the window's thread and copies what the game holds; Bytes fills in the play time, a
 * still unknown checksum and the bitmaps on a copy of the stored blocks. Because of that copy, one
 * snapshot can be turned into bytes many times, each with its own play time.
 */
#include "game/persistence/KeptGameSnapshot.h"

#include "game/engine/GameState.h"
#include "game/persistence/MotifFileChecksum.h"
#include "game/persistence/SavedGamePreview.h"
#include "platform/BitmapFile.h"

namespace tesselino {

KeptGameSnapshot KeptGameSnapshot::Take(const GameState& game, const SaveOptions& texts, const ViewState& view)
{
    // A local copy, so the caller's options keep their own preview and motif flags.
    SaveOptions options = texts;
    options.PreviewIncluded = true;
    options.MotifIncluded = !MotifPathFitsSavedGame(game.MotifPath);
    KeptGameSnapshot snapshot;
    snapshot.blocks_ = SavedGameBlocks(game, options);
    // Remembered so that Bytes reads the motif file for its checksum only when the game does not
    // know the checksum yet.
    snapshot.checksumKnown_ = game.MotifChecksumKnown;
    snapshot.motifPath_ = game.MotifPath;
    snapshot.view_ = view;
    snapshot.preview_ = MakeSavedGamePreview(game.MotifPicture);
    if (options.MotifIncluded)
        snapshot.motif_ = game.MotifPicture;
    return snapshot;
}

std::vector<std::uint8_t> KeptGameSnapshot::Bytes(std::int32_t elapsedMs) const
{
    // Bytes is const, so it patches this copy and leaves blocks_ untouched.
    SavedGameFile file = blocks_;
    file.Header.ElapsedMs = elapsedMs;
    if (!checksumKnown_)
        file.Header.MotifChecksum = MotifFileChecksum(motifPath_);
    file.Preview = WriteBitmap(preview_, 32);
    if (!motif_.empty())
        file.Motif = WriteBitmap(motif_, motif_.bitsPerPixel());
    return SerializeSavedGame(file);
}

}  // namespace tesselino
