// The store of several rows: pieces fill the rows column by column, clicks
// take the piece of their row, the edge filter and the returns work in
// every row, and the store may follow the field's zoom.
#include <gtest/gtest.h>

#include <random>

#include "game/play/MaskBlend.h"
#include "tests/game/play/SurfaceFixture.h"

namespace tesselino {
namespace {

using testing::PieceColour;

class StoreRowsTest : public testing::SurfaceFixture {
protected:
    // 4 x 3 pieces of side 20 in store order 1..12; a store of `rows` rows,
    // two columns wide.
    void StartWithRows(int rows)
    {
        StartGame(4, 3, 20);
        surface->SetStoreRows(rows);
        surface->SetStoreViewSize(2 * b(), surface->StoreHeight());
    }

    // The colour in the middle of the slot at column c, row r (view pixels at 1:1).
    std::uint32_t SlotPixel(int c, int r) const
    {
        return game->StoreStripPicture.pixel(c * b() + b() / 2, r * b() + b() / 2);
    }

    // A click on the middle of the slot shown at column c, row r, the store scrolled to scroll.
    SurfaceResponse ClickSlot(int c, int r, int scroll = 0)
    {
        return surface->teilePaintBoxMouseDown(MouseButton::Left, c * b() + b() / 2, r * b() + b() / 2, scroll);
    }
};

TEST_F(StoreRowsTest, PiecesFillTheRowsColumnByColumnAndTheScrollMovesSideways)
{
    StartWithRows(3);
    EXPECT_EQ(surface->StoreHeight(), 3 * b());
    EXPECT_EQ(game->StoreStripPicture.height(), 3 * b());
    // Columns (1 2 3), (4 5 6), (7 8 9), (10 11 12).
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(SlotPixel(c, r), PieceColour(c * 3 + r + 1)) << c << ", " << r;
    EXPECT_EQ(surface->StoreScrollMax(), 4 * b() - 2 * b());
    surface->SetStoreScroll(2 * b());
    EXPECT_EQ(SlotPixel(0, 0), PieceColour(7));
    EXPECT_EQ(SlotPixel(1, 2), PieceColour(12));
    // A short last column: 5 rows hold 12 pieces in 3 columns, the last slots empty.
    surface->SetStoreRows(5);
    surface->SetStoreViewSize(2 * b(), surface->StoreHeight());
    EXPECT_EQ(surface->StoreScrollMax(), 3 * b() - 2 * b());
    surface->SetStoreScroll(b());
    EXPECT_EQ(SlotPixel(1, 1), PieceColour(12));
    EXPECT_EQ(SlotPixel(1, 2), game->StoreTile.pixel((b() + b() / 2) % 80, (2 * b() + b() / 2) % 80));
}

TEST_F(StoreRowsTest, AClickTakesThePieceOfItsRowAndNothingBesideItsShape)
{
    StartWithRows(3);
    // A box corner is outside the square shape: nothing taken.
    surface->teilePaintBoxMouseDown(MouseButton::Left, b() + 2, 2 * b() + 2, 0);
    EXPECT_EQ(game->FieldCount, 0);
    // Below the last row, and a row beyond the pieces: nothing.
    surface->SetStoreViewSize(2 * b(), 4 * b());
    surface->teilePaintBoxMouseDown(MouseButton::Left, b() / 2, 3 * b() + b() / 2, 0);
    EXPECT_EQ(game->FieldCount, 0);
    // Column 2, row 3 holds piece 6; scrolled by one column, piece 9.
    ClickSlot(1, 2);
    ASSERT_EQ(game->FieldCount, 1);
    EXPECT_EQ(+game->Field[1].PieceNo, 6);
    EXPECT_EQ(surface->StatusPanel(0), "11 Teile im Lager");
    Click(MouseButton::Left, 300, 300);
    // Piece 7 moved up into column 2, row 3.
    EXPECT_EQ(SlotPixel(1, 2), PieceColour(7));
    ClickSlot(1, 1, b());
    ASSERT_EQ(game->FieldCount, 2);
    EXPECT_EQ(+game->Field[2].PieceNo, 9);
}

TEST_F(StoreRowsTest, TheEdgeFilterAndTheReturnsWorkInEveryRow)
{
    StartWithRows(2);
    // Pieces 6 and 7 are the inner ones: the filtered store holds 1 2 3 4 5 8 9 10 11 12.
    for (int p : {6, 7})
        game->Pieces[p].EdgeTop = game->Pieces[p].EdgeRight = game->Pieces[p].EdgeBottom = game->Pieces[p].EdgeLeft = 1;
    surface->SetEdgePiecesOnly(true);
    EXPECT_EQ(surface->StoreScrollMax(), 5 * b() - 2 * b());
    // Columns (1 2) (3 4) (5 8) (9 10) (11 12).
    surface->SetStoreScroll(2 * b());
    EXPECT_EQ(SlotPixel(0, 0), PieceColour(5));
    EXPECT_EQ(SlotPixel(0, 1), PieceColour(8));
    EXPECT_EQ(SlotPixel(1, 0), PieceColour(9));
    ClickSlot(0, 1, 2 * b());
    ASSERT_EQ(game->FieldCount, 1);
    EXPECT_EQ(+game->Field[1].PieceNo, 8);
    EXPECT_EQ(surface->StatusPanel(0), "9 von 11 Teilen im Lager");
    Click(MouseButton::Left, 300, 300);
    // Back to the store's end: columns (1 2) (3 4) (5 9) (10 11) (12 8).
    surface->ReturnSinglePiecesFromMenu();
    EXPECT_EQ(surface->StatusPanel(0), "10 von 12 Teilen im Lager");
    surface->SetStoreScroll(3 * b());
    EXPECT_EQ(SlotPixel(1, 0), PieceColour(12));
    EXPECT_EQ(SlotPixel(1, 1), PieceColour(8));
    EXPECT_FALSE(surface->StoreEdgesDone());
}

TEST_F(StoreRowsTest, TheEdgeIsDoneWhenTheFilterLeavesNothingToShow)
{
    StartWithRows(1);
    // Only piece 6 is inner.
    game->Pieces[6].EdgeTop = game->Pieces[6].EdgeRight = game->Pieces[6].EdgeBottom = game->Pieces[6].EdgeLeft = 1;
    surface->SetEdgePiecesOnly(true);
    int x = 0;
    while (game->StoreCount > 1) {
        ASSERT_FALSE(surface->StoreEdgesDone());
        ClickSlot(0, 0);
        Click(MouseButton::Left, 60 + 40 * x, 300 + 30 * (x % 2));
        ++x;
    }
    EXPECT_TRUE(surface->StoreEdgesDone());
    EXPECT_EQ(surface->StatusPanel(0), "0 von 1 Teilen im Lager");
    surface->SetEdgePiecesOnly(false);
    EXPECT_FALSE(surface->StoreEdgesDone());
    // No note without a piece left or without the filter.
    surface->SetEdgePiecesOnly(true);
    ClickSlot(0, 0);  // the filter shows nothing: nothing is taken
    EXPECT_EQ(game->StoreCount, 1);
}

TEST_F(StoreRowsTest, AZoomedStoreShowsAndTakesThePiecesAtTheFieldsZoom)
{
    StartGame(4, 3, 20);  // b = 34
    surface->SetStoreZoomed(true);
    surface->SetZoom({1, 2});
    surface->SetStoreRows(3);
    EXPECT_EQ(surface->StoreHeight(), (3 * b() + 1) / 2);
    surface->SetStoreViewSize(b(), surface->StoreHeight());  // two columns of half size
    EXPECT_EQ(surface->StoreScrollMax(), 4 * b() - 2 * b());
    // Each piece's middle in its colour, at half the place.
    const Picture& strip = game->StoreStripPicture;
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(strip.pixel((c * b() + b() / 2) / 2, (r * b() + b() / 2) / 2), PieceColour(c * 3 + r + 1));
    // A box corner shows the checkerboard at its own size.
    EXPECT_EQ(strip.pixel(1, 1), game->StoreTile.pixel(1, 1));
    // A click in row 3 of column 2 takes piece 6; one on a corner nothing.
    surface->teilePaintBoxMouseDown(MouseButton::Left, b() / 2 + 1, b() + 1, 0);
    EXPECT_EQ(game->FieldCount, 0);
    surface->teilePaintBoxMouseDown(MouseButton::Left, (b() + b() / 2) / 2, (2 * b() + b() / 2) / 2, 0);
    ASSERT_EQ(game->FieldCount, 1);
    EXPECT_EQ(+game->Field[1].PieceNo, 6);
    // The zoom of the field carries the store along; unzoomed it keeps 1:1.
    const SurfaceResponse in = surface->SetZoom({1, 1});
    ASSERT_TRUE(in.storeHeight);
    EXPECT_EQ(*in.storeHeight, 3 * b());
    surface->SetStoreZoomed(false);
    EXPECT_FALSE(surface->SetZoom({1, 4}).storeHeight);
    EXPECT_EQ(surface->StoreHeight(), 3 * b());
}

TEST_F(StoreRowsTest, AZoomedStoreScrolledStepByStepShowsWhatARepaintShows)
{
    StartGame(10, 6, 20);
    surface->SetStoreZoomed(true);
    struct Case {
        Zoom zoom, scale;
    };
    for (const Case c : {Case{{1, 3}, {1, 1}}, Case{{2, 3}, {1, 1}}, Case{{1, 8}, {1, 1}}, Case{{3, 2}, {1, 1}},
                         // on displays of scale 2 and 1.5: device pixels, enlarged smoothly
                         Case{{1, 1}, {2, 1}}, Case{{1, 4}, {2, 1}}, Case{{1, 3}, {3, 2}}, Case{{1, 1}, {3, 2}},
                         Case{{3, 2}, {3, 2}}}) {
        const Zoom zoom = c.zoom;
        SCOPED_TRACE(::testing::Message()
                     << zoom.Num << ":" << zoom.Den << " at " << c.scale.Num << ":" << c.scale.Den);
        surface->SetDisplayScale(c.scale);
        surface->SetZoom(zoom);
        surface->SetStoreRows(2);
        surface->SetStoreViewSize(53, surface->StoreHeight());
        surface->SetStoreScroll(0);
        int scroll = 0;
        for (const int step : {7, 7, 1, 2, 17, -3, -17, 40, 5, -60, 200, -5, 9}) {
            scroll = std::clamp(scroll + step, 0, surface->StoreScrollMax());
            surface->SetStoreScroll(scroll);
            const Picture moved = game->StoreStripPicture;
            surface->RedrawStore();
            const Picture& whole = game->StoreStripPicture;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    ASSERT_EQ(moved.pixel(x, y), whole.pixel(x, y)) << "scroll " << scroll << " at " << x << ", " << y;
        }
    }
}

TEST_F(StoreRowsTest, OnAScaledDisplayTheStoreHasDevicePixelsAndClicksStayViewPixels)
{
    StartWithRows(2);
    const Picture& strip = game->StoreStripPicture;
    // Scale 2: every slot twice as large; the middles keep their colour, the
    // edge of a piece blends into the checkerboard instead of stepping.
    surface->SetDisplayScale({2, 1});
    ASSERT_EQ(strip.width(), 4 * b());
    ASSERT_EQ(strip.height(), 4 * b());
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(strip.pixel(2 * c * b() + b(), 2 * r * b() + b()), PieceColour(c * 2 + r + 1)) << c << ", " << r;
    // Piece 1's left edge lies at store pixel m: device pixel 2m blends it with the pixel before.
    const std::uint32_t inside = strip.pixel(2 * m() + 1, b()), blend = strip.pixel(2 * m(), b());
    EXPECT_EQ(inside, PieceColour(1));
    EXPECT_NE(blend, PieceColour(1));
    EXPECT_NE(blend, strip.pixel(2 * m() - 1, b()));
    // Scale 1.5 and a zoomed store at scale 2: clicks are view pixels as before.
    struct Case {
        Zoom scale;
        bool zoomed;
    };
    for (const Case c : {Case{{3, 2}, false}, Case{{2, 1}, true}}) {
        surface->SetDisplayScale(c.scale);
        surface->SetStoreZoomed(c.zoomed);
        surface->SetZoom(c.zoomed ? Zoom{1, 2} : Zoom{1, 1});
        surface->SetStoreViewSize(2 * b(), surface->StoreHeight());
        EXPECT_EQ(strip.width(), c.scale.ToViewCeil(2 * b()));
        const Zoom z = surface->CurrentZoom();
        const int before = game->FieldCount;
        // Column 2, row 2: piece 4 (then 5 moves into its slot, and so on).
        surface->teilePaintBoxMouseDown(MouseButton::Left, z.ToViewFloor(b() + b() / 2), z.ToViewFloor(b() + b() / 2),
                                        0);
        ASSERT_EQ(game->FieldCount, before + 1);
        EXPECT_EQ(+game->Field[game->FieldCount].PieceNo, 4 + before);
        Click(MouseButton::Left, 100 + 60 * before, 300);
    }
}

TEST_F(StoreRowsTest, TheRowsThatFitFollowTheHeightAndTheZoom)
{
    StartGame(4, 3, 20);  // b = 34
    struct Case {
        bool zoomed;
        Zoom zoom;
        int maxHeight;
        int rows;
    };
    for (const Case c : {Case{false, {1, 1}, 0, 1}, Case{false, {1, 1}, 33, 1}, Case{false, {1, 1}, 68, 2},
                         Case{false, {1, 1}, 101, 2}, Case{false, {1, 4}, 102, 3}, Case{true, {1, 4}, 102, 12},
                         Case{true, {1, 3}, 100, 8}, Case{true, {2, 1}, 136, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.zoomed << " " << c.zoom.Num << ":" << c.zoom.Den << " " << c.maxHeight);
        surface->SetStoreZoomed(c.zoomed);
        surface->SetZoom(c.zoom);
        const int rows = surface->StoreRowsFitting(c.maxHeight);
        EXPECT_EQ(rows, c.rows);
        surface->SetStoreRows(rows);
        EXPECT_LE(surface->StoreHeight(), std::max(c.maxHeight, surface->StoreHeight() / rows));
    }
}

TEST(MaskBlendTest, TheRowLoopGivesTheReferencePixels)
{
    std::mt19937 random(7);
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{13, 5}, std::pair{64, 9}}) {
        Picture target(w, h, 32), image(w, h, 32), mask(w, h, 32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                target.setPixel(x, y, random() & 0xFFFFFF);
                // Coverage and a premultiplied colour that fits under it, and some extremes.
                const std::uint32_t cover = (x + y) % 5 == 0 ? 255 : (x + y) % 5 == 1 ? 0 : random() % 256;
                mask.setPixel(x, y, cover * 0x010101u);
                std::uint32_t colour = 0;
                for (int shift : {0, 8, 16})
                    colour |= (random() % (256 - cover + ((x + y) % 7 == 0 ? cover : 0))) << shift;
                image.setPixel(x, y, colour);
            }
        Picture fast = target, plain = target;
        BlendThroughMask(fast, image, mask);
        BlendThroughMaskReference(plain, image, mask);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(fast.pixel(x, y), plain.pixel(x, y)) << x << ", " << y;
    }
    Picture under(2, 1, 32), image(2, 1, 32), mask(2, 1, 32);
    under.fill(0x808080);
    image.setPixel(0, 0, 0);
    mask.setPixel(0, 0, 0xFFFFFF);  // nothing over it
    image.setPixel(1, 0, 0x123456);
    mask.setPixel(1, 0, 0);  // all of it covered
    BlendThroughMask(under, image, mask);
    EXPECT_EQ(under.pixel(0, 0), 0x808080u);
    EXPECT_EQ(under.pixel(1, 0), 0x123456u);
}

}  // namespace
}  // namespace tesselino
