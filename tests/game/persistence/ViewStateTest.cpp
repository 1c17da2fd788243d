/*
 * Checks the view-state file stored beside a saved game. Written values read back equal, removal
 * is idempotent, and parsing takes known keys and skips lines it cannot read. It yields nothing
 * when no known key was read.
 */
#include "game/persistence/ViewState.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tesselino {
namespace {

TEST(ViewState, ComesBackAsItWasWrittenBesideItsGame)
{
    testing::TempFolder folder;
    const std::string game = folder / "spiel.ppl";
    // Eight values are given: window size, the maximised flag, then five further numbers.
    const ViewState view{1200, 900, true, 67, 840, 310, 95, 2};
    ASSERT_TRUE(WriteViewState(game, view));
    // The file is hidden beside the game and named after the game file with a suffix added.
    EXPECT_EQ(ViewStatePath(game), folder / ".spiel.ppl.ansicht");
    EXPECT_EQ(ReadViewState(game), view);
    ASSERT_TRUE(RemoveViewState(game));
    // Once the file is removed, reading gives no view state rather than defaults.
    EXPECT_EQ(ReadViewState(game), std::nullopt);
    EXPECT_TRUE(RemoveViewState(game)) << "one not there is no failure";
}

// The file is outside input: what cannot be read is skipped, never guessed.
TEST(ViewState, ReadsWhatItKnowsAndSkipsTheRest)
{
    struct Case {
        const char* text;
        std::optional<ViewState> expected;
    };
    ViewState zoomed;
    zoomed.ZoomPercent = 50;
    ViewState sized;
    sized.WindowWidth = 800;
    sized.Maximised = true;
    // Unknown keys, bad numbers and lines without "=" are skipped, CRLF endings and a last line
    // without newline are read, a malformed line does not stop a later valid one for the same key,
    // and "Maximiert=7" is expected to give the same result as "Maximiert=1".
    const Case cases[] = {
        {"", std::nullopt},
        {"irgendwas\n", std::nullopt},
        {"Zoom=abc\n", std::nullopt},
        {"Zoom=50\n", zoomed},
        {"Zoom=50\r\nFarbe=3\nZoom\n", zoomed},
        {"Fensterbreite=800\nMaximiert=1", sized},
        {"Fensterbreite=800x\nFensterbreite=800\nMaximiert=7\n", sized},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseViewState(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace tesselino
