/*
 * Turns a running game and the player's save choices into a saved game file and writes it to disk.
 * SavedGameBlocks copies the header values and the live piece, field and store tables, and reads
 * no file and makes no picture. SavedGameFromState builds on it: it adds the motif checksum when
 * the game has none, the optional preview and, when needed, the embedded motif. SaveGameToFile
 * serializes that result and hands all the bytes to one atomic write.
 */
#include "game/persistence/SaveGameToFile.h"

#include <cmath>

#include "game/engine/GameState.h"
#include "game/persistence/MotifFileChecksum.h"
#include "game/persistence/SavedGamePreview.h"
#include "platform/BitmapFile.h"
#include "platform/FileBytes.h"
#include "platform/Windows1252.h"

namespace tesselino {

bool MotifPathFitsSavedGame(const std::string& path)
{
    // The path only fits if converting to Windows-1252 and back gives the same UTF-8 text, so any
    // character outside that code page makes it fail; 255 is the capacity of the header's
    // MotifPath field.
    const std::string stored = Utf8ToWindows1252(path);
    return stored.size() <= 255 && Windows1252ToUtf8(stored) == path;
}

SavedGameFile SavedGameBlocks(const GameState& game, const SaveOptions& options)
{
    SavedGameFile file;
    SavedGameHeader& h = file.Header;
    WriteShortString(h.PlayerName, sizeof h.PlayerName, Utf8ToWindows1252(options.PlayerName));
    WriteShortString(h.Comment, sizeof h.Comment, Utf8ToWindows1252(options.Comment));
    h.CommentIncluded = options.CommentIncluded ? 1 : 0;
    h.ShowCommentOnLoad = options.ShowCommentOnLoad ? 1 : 0;
    WriteShortString(h.MotifPath, sizeof h.MotifPath, Utf8ToWindows1252(game.MotifPath));
    // Here 0 stands for an unknown checksum; SavedGameFromState replaces it with one computed from
    // the motif path.
    h.MotifChecksum = game.MotifChecksumKnown ? game.MotifChecksum : 0;
    h.MotifWidth = game.MotifPicture.width();
    h.MotifHeight = game.MotifPicture.height();
    h.SegmentSize = game.SegmentSize;
    h.EffectDepth = game.EffectDepth;
    // Stored as a whole percentage rounded to the nearest integer, so an intensity of 0.375 gives
    // 37.5, which is written as 38.
    h.EffectIntensityPercent = static_cast<std::int32_t>(std::nearbyint(game.EffectIntensity * 100));
    h.ElapsedMs = game.PlayTimeMs();

    // Only the first PieceCount, FieldCount and StoreCount entries of the game's tables are live,
    // and the counts written to the file are later taken from these vectors' sizes.
    const auto pieces = game.Pieces.first(game.PieceCount);
    const auto field = game.Field.first(game.FieldCount);
    const auto store = game.Store.first(game.StoreCount);
    file.Pieces.assign(pieces.begin(), pieces.end());
    file.Field.assign(field.begin(), field.end());
    file.Store.assign(store.begin(), store.end());
    file.Curves = game.Curves;
    return file;
}

SavedGameFile SavedGameFromState(const GameState& game, const SaveOptions& options)
{
    SavedGameFile file = SavedGameBlocks(game, options);
    if (!game.MotifChecksumKnown)
        file.Header.MotifChecksum = MotifFileChecksum(game.MotifPath);
    if (options.PreviewIncluded)
        file.Preview = WriteBitmap(MakeSavedGamePreview(game.MotifPicture), 32);
    // A path the header cannot hold exactly forces the motif into the file whatever MotifIncluded
    // says; the motif keeps its own bit depth, while the preview is always 32 bits.
    if (options.MotifIncluded || !MotifPathFitsSavedGame(game.MotifPath))
        file.Motif = WriteBitmap(game.MotifPicture, game.MotifPicture.bitsPerPixel());
    return file;
}

Result<void> SaveGameToFile(const GameState& game, const SaveOptions& options, const std::string& path)
{
    // The whole file is built in memory before anything is written, so a failure while building
    // touches no file.
    const std::vector<std::uint8_t> bytes = SerializeSavedGame(SavedGameFromState(game, options));
    return WriteFileAtomically(path, bytes);
}

std::string CannotCreateFileMessage(const std::string& path)
{
    return "Datei " + path + " kann nicht erstellt werden";
}

}  // namespace tesselino
