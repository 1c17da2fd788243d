// The motif window on a display of scale 2 (this program's scale): the motif
// is shrunk to the device pixels, in the same place as at scale 1.
#include "game/windows/main/WindowTestSupport.h"

#include "game/engine/GameState.h"
#include "game/windows/play/UnitMotivFenster.h"

namespace tesselino {
namespace {

class ScaledMotifWindowTest : public testing::WindowTest {};

TEST_F(ScaledMotifWindowTest, TheMotifIsShrunkToTheDevicePixels)
{
    GameState state;
    state.MotifPicture = Picture(400, 300, 24);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            state.MotifPicture.setPixel(x, y, ((x * 7 + y * 13) % 256) * 0x010101);
    state.Running = true;
    TformMotivFenster window(state, nullptr);
    window.resize(296, 212);
    window.show();
    QApplication::processEvents();
    const QImage shown = window.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(592, 424));
    // Enlarged from window pixels, every 2 x 2 block would be one colour.
    int blocks = 0, mixed = 0;
    for (int y = 40; y + 1 < 380; y += 2)
        for (int x = 40; x + 1 < 550; x += 2) {
            ++blocks;
            const QRgb c = shown.pixel(x, y);
            mixed += shown.pixel(x + 1, y) != c || shown.pixel(x, y + 1) != c || shown.pixel(x + 1, y + 1) != c;
        }
    EXPECT_GT(mixed * 2, blocks);
    // The white border is where it is at scale 1: 5 window pixels on the narrower side.
    EXPECT_EQ(shown.pixel(8, 212) & 0xFFFFFF, 0xFFFFFFu);
    state.Running = false;
}

}  // namespace
}  // namespace tesselino
