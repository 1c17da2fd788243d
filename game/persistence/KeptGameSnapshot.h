#pragma once
// A copy of the running game, taken between two events of the window and
// turned into saved-game bytes later, on another thread. Taking it copies the
// tables and makes the 100 x 100 preview; the slow parts (bitmap images, the
// motif file's checksum for a new game, the file layout) wait for Bytes().
#include <cstdint>
#include <vector>

#include "game/persistence/SaveGameToFile.h"
#include "game/persistence/SavedGameFile.h"
#include "game/persistence/ViewState.h"
#include "platform/Picture.h"

namespace tesselino {

class GameState;

class KeptGameSnapshot {
public:
    // The preview always goes in; the motif itself only when its path cannot
    // be written into the file exactly (too long, or characters the file's
    // code page lacks), because then the file alone cannot find it again.
    static KeptGameSnapshot Take(const GameState& game, const SaveOptions& texts, const ViewState& view = {});

    // The whole saved game, with elapsedMs as its play time. Touches nothing
    // but the snapshot (and the motif file, for a checksum still unknown).
    std::vector<std::uint8_t> Bytes(std::int32_t elapsedMs) const;

    std::int32_t elapsedMs() const { return blocks_.Header.ElapsedMs; }
    const SavedGameFile& blocks() const { return blocks_; }
    // The window's view when the copy was taken, written beside the game.
    const ViewState& view() const { return view_; }
    // The same game seen from another view.
    KeptGameSnapshot WithView(const ViewState& view) const
    {
        KeptGameSnapshot copy = *this;
        copy.view_ = view;
        return copy;
    }

private:
    SavedGameFile blocks_;
    bool checksumKnown_ = false;
    std::string motifPath_;
    Picture preview_;
    Picture motif_;  // empty unless it goes into the file
    ViewState view_;
};

}  // namespace tesselino
