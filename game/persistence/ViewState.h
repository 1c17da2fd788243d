#pragma once
// Where the player was looking when a game was kept or saved: the main
// window's size, the zoom, the scroll positions and the store's rows. It
// lives in a small text file beside the game ("Name=Wert" lines), so the
// saved-game format stays as it is; a game without one centres the view on
// its pieces.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Problem.h"

namespace tesselino {

struct ViewState {
    int WindowWidth = 0;  // 0: not known
    int WindowHeight = 0;
    bool Maximised = false;
    int ZoomPercent = 100;
    int FieldX = 0;  // scroll positions, in field pixels
    int FieldY = 0;
    int StorePosition = 0;  // the store strip's scroll position
    int StoreRows = 1;

    friend bool operator==(const ViewState&, const ViewState&) = default;
};

std::string ViewStateText(const ViewState& view);
// Unknown names are skipped and a value that is no number leaves its field
// as it was: the file is outside input, so the window checks every value
// again before using it. None when no line is a view state's.
std::optional<ViewState> ParseViewState(std::string_view text);

// The file beside a game: ".NAME.ansicht" in the game's folder, hidden, so
// lists of saved games do not show it.
std::string ViewStatePath(const std::string& gamePath);
Result<void> WriteViewState(const std::string& gamePath, const ViewState& view);
std::optional<ViewState> ReadViewState(const std::string& gamePath);
// A view file left without its game goes with it; one not there is no failure.
Result<void> RemoveViewState(const std::string& gamePath);

}  // namespace tesselino
