// How far the player is: the share laid, the rims of loose pieces and the
// flash of a join.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "game/play/FieldGroups.h"
#include "game/play/InnerBand.h"
#include "game/play/LooseOutlines.h"
#include "tests/game/play/SurfaceFixture.h"

namespace tesselino {
namespace {

using testing::MakeGridGame;
using testing::PieceColour;

// A round piece: a disc in the middle of the box, so its rim must follow a curve.
void DiscShape(const GameState& game, int, Region& out)
{
    const int b = game.PieceBoxSize();
    const double c = b / 2.0, r = game.SegmentSize / 2.0 - 1.5;  // inside the cell
    std::vector<Rect> rows;
    for (int y = 0; y < b; ++y) {
        const double dy = y + 0.5 - c;
        if (dy * dy >= r * r)
            continue;
        const double half = std::sqrt(r * r - dy * dy);
        rows.push_back(
            {static_cast<int>(std::ceil(c - half - 0.5)), y, static_cast<int>(std::floor(c + half - 0.5)) + 1, y + 1});
    }
    out = Region::fromRects(rows);
}

class ProgressTest : public testing::SurfaceFixture {
protected:
    // Places piece p where it lies in the solved picture, moved by (x, y).
    SurfaceResponse PlaceSolved(int p, int x, int y)
    {
        const GridCell c = game->CellOf(p);
        return Place(p, x + c.Column * s(), y + c.Row * s());
    }

    // The largest group counted the plain way, walking the links from every record.
    int LargestGroupByWalking()
    {
        int largest = 0;
        ClearMark(*game, &FieldPiece::VisitMark);
        for (int k = 1; k <= game->FieldCount; ++k)
            if (!game->Field[k].VisitMark)
                largest = std::max(largest, CountConnected(*game, k));
        return largest;
    }

    int OutlinePixelsIn(int x, int y)
    {
        int n = 0;
        for (int j = 0; j < b(); ++j)
            for (int i = 0; i < b(); ++i) {
                const std::uint32_t c = FieldPixel(x + i, y + j);
                n += c == LooseOutlines::kOuterColour || c == LooseOutlines::kInnerColour;
            }
        return n;
    }
};

TEST_F(ProgressTest, TheShareLaidIsTheLargestGroupsShareOfAllPieces)
{
    StartGame(3, 2, 50);
    const struct {
        int piece;  // 0: nothing more laid
        int x, y;   // moved from its solved place
        const char* share;
    } steps[] = {
        {0, 0, 0, "0 % gelegt"},       // nothing laid
        {1, 100, 100, "0 % gelegt"},   // a lone piece is not laid yet
        {2, 100, 100, "33 % gelegt"},  // a pair: 2 of 6
        {6, 300, 150, "33 % gelegt"},  // far from its neighbours: stays lone
        {4, 100, 100, "50 % gelegt"},  // below piece 1
        {3, 100, 100, "66 % gelegt"},  // rounded down
        {5, 100, 100, "83 % gelegt"},  // the rest joins 6 only when moved: 5 of 6
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.piece);
        if (step.piece != 0) {
            const SurfaceResponse r = PlaceSolved(step.piece, step.x, step.y);
            EXPECT_TRUE(r.statusChanged);
        }
        EXPECT_EQ(surface->StatusPanel(2), step.share);
    }
    // Carrying 6 to its place finishes the puzzle.
    const int k = RecordOfPiece(6);
    const Point at{game->Field[k].X + b() / 2, game->Field[k].Y + b() / 2};
    const SurfaceResponse done = Drag(MouseButton::Left, at, {100 + 2 * s() + b() / 2, 100 + s() + b() / 2});
    EXPECT_TRUE(done.congratulate);
    EXPECT_EQ(surface->StatusPanel(2), "Spiel ist beendet");  // rather than "100 % gelegt"
    surface->AbortGame();
    EXPECT_EQ(surface->StatusPanel(2), "");
}

TEST(ShareLaidText, RoundsDownAndCountsALonePieceOnlyAsTheWholePuzzle)
{
    const struct {
        int columns, rows, largest;
        bool finished;
        const char* text;
    } cases[] = {
        {160, 120, 19199, false, "99 % gelegt"},                                       // one piece short is not done
        {160, 120, 19200, false, "100 % gelegt"}, {160, 120, 2, false, "0 % gelegt"},  // a pair of 19,200
        {2, 2, 1, false, "0 % gelegt"},           {2, 2, 0, false, "0 % gelegt"},
        {1, 1, 1, false, "100 % gelegt"},  // a puzzle of one piece, laid
        {1, 1, 0, false, "0 % gelegt"},           {2, 2, 4, true, "100 % gelegt"},
        {2, 2, 1, true, "100 % gelegt"},  // a loaded finished game
    };
    for (const auto& c : cases) {
        auto game = MakeGridGame(c.columns, c.rows, 10);
        game->Finished = c.finished;
        EXPECT_EQ(StatusPanels::ShareLaidText(*game, c.largest), c.text) << c.columns * c.rows << " " << c.largest;
    }
    auto idle = MakeGridGame(2, 2, 10);
    idle->Running = false;
    EXPECT_EQ(StatusPanels::ShareLaidText(*idle, 4), "");
}

TEST_F(ProgressTest, TheLargestGroupKeptAsGroupsChangeEqualsAPlainCount)
{
    StartGame(5, 4, 20);
    std::mt19937 random(7);
    for (int round = 0; round < 120; ++round) {
        const int choice = static_cast<int>(random() % 10);
        if (choice < 7 && game->StoreCount > 0) {
            // Near its solved place (often joining) or anywhere.
            const int p = game->Store[1 + static_cast<int>(random() % game->StoreCount)];
            if (random() % 3 != 0)
                PlaceSolved(p, 100 + static_cast<int>(random() % 9) - 4, 100 + static_cast<int>(random() % 9) - 4);
            else
                Place(p, 20 + static_cast<int>(random() % 400), 20 + static_cast<int>(random() % 250));
        } else if (choice < 9 && game->FieldCount > 0) {
            const int k = 1 + static_cast<int>(random() % game->FieldCount);
            const Point at{game->Field[k].X + b() / 2, game->Field[k].Y + b() / 2};
            Click(MouseButton::Right, at.x, at.y);
            surface->ReturnPopupPiece();
        } else {
            surface->ReturnSinglePiecesFromMenu();
        }
        ASSERT_EQ(surface->Groups().LargestGroup(), LargestGroupByWalking()) << "round " << round;
    }
}

TEST_F(ProgressTest, ALoosePiecesRimFollowsItsShapeOnItsOwnPixels)
{
    StartGame(3, 1, 50, DiscShape);
    surface->SetOutlineLoosePieces(true);
    Place(1, 100, 100);
    Region shape;
    DiscShape(*game, 1, shape);
    // The plain rule, pixel by pixel: dark where a neighbour lies outside,
    // light one pixel further in, the piece beyond, the field outside.
    const auto insideWithin = [&](int x, int y, int d) {
        for (int j = -d; j <= d; ++j)
            for (int i = -d; i <= d; ++i)
                if (!shape.contains(x + i, y + j))
                    return false;
        return true;
    };
    int rim = 0;
    for (int y = 0; y < b(); ++y)
        for (int x = 0; x < b(); ++x) {
            std::uint32_t expected = kBackground;
            if (shape.contains(x, y))
                expected = !insideWithin(x, y, 1)   ? LooseOutlines::kOuterColour
                           : !insideWithin(x, y, 2) ? LooseOutlines::kInnerColour
                                                    : PieceColour(1);
            rim += expected != kBackground && expected != PieceColour(1);
            ASSERT_EQ(FieldPixel(100 + x, 100 + y), expected) << x << ", " << y;
        }
    EXPECT_GT(rim, 100);
}

TEST_F(ProgressTest, RimsGoWithAJoinAndComeWithTheOption)
{
    StartGame(3, 1, 50);
    Place(1, 100, 100);
    Place(3, 300, 100);
    EXPECT_EQ(OutlinePixelsIn(100, 100), 0);  // off by default
    surface->SetOutlineLoosePieces(true);
    EXPECT_GT(OutlinePixelsIn(100, 100), 0);
    EXPECT_GT(OutlinePixelsIn(300, 100), 0);
    EXPECT_EQ(FieldPixel(100 + m(), 100 + m() + 10), LooseOutlines::kOuterColour);
    EXPECT_EQ(FieldPixel(100 + m() + 1, 100 + m() + 10), LooseOutlines::kInnerColour);
    Place(2, 100 + s(), 100);  // joins 1
    EXPECT_EQ(OutlinePixelsIn(100, 100), 0);
    EXPECT_EQ(OutlinePixelsIn(100 + s(), 100), 0);
    EXPECT_GT(OutlinePixelsIn(300, 100), 0);
    surface->SetOutlineLoosePieces(false);
    EXPECT_EQ(OutlinePixelsIn(300, 100), 0);
    EXPECT_EQ(CellPixel(300, 100), PieceColour(3));
}

TEST_F(ProgressTest, WhateverThePlayTheFieldEqualsTheFieldRepaintedWhole)
{
    // Rims drawn piece by piece as play goes (drops on top, repairs through
    // clips, joins, returns) leave what a repaint from scratch draws.
    StartGame(4, 3, 30, DiscShape);
    surface->SetOutlineLoosePieces(true);
    std::mt19937 random(11);
    for (int round = 0; round < 60; ++round) {
        const int choice = static_cast<int>(random() % 8);
        if (choice < 5 && game->StoreCount > 0) {
            const int p = game->Store[1 + static_cast<int>(random() % game->StoreCount)];
            if (random() % 2)
                PlaceSolved(p, 150 + static_cast<int>(random() % 7) - 3, 100);
            else
                Place(p, 100 + static_cast<int>(random() % 200), 80 + static_cast<int>(random() % 150));
        } else if (choice < 7 && game->FieldCount > 0) {
            // Carry a group a little way and drop it, often onto others.
            const int k = 1 + static_cast<int>(random() % game->FieldCount);
            const Point at{game->Field[k].X + b() / 2, game->Field[k].Y + b() / 2};
            Drag(MouseButton::Left, at,
                 {at.x + static_cast<int>(random() % 61) - 30, at.y + static_cast<int>(random() % 61) - 30});
        } else if (game->FieldCount > 0) {
            const int k = 1 + static_cast<int>(random() % game->FieldCount);
            Click(MouseButton::Right, game->Field[k].X + b() / 2, game->Field[k].Y + b() / 2);
            surface->ReturnPopupPiece();
        }
        ASSERT_EQ(surface->CarriedPiece(), 0);
        const Picture played = game->FieldPicture;
        surface->RedrawField();
        ASSERT_TRUE(played == game->FieldPicture) << "round " << round;
    }
}

TEST(LooseOutlines, TheRimKeepsItsWidthOnTheScreenButNotBeyondAQuarterCell)
{
    const struct {
        Zoom zoom;
        int segment, width;
    } cases[] = {
        {{1, 1}, 50, 2}, {{2, 1}, 50, 2},  {{2, 3}, 50, 2}, {{1, 2}, 50, 4},
        {{1, 4}, 50, 8}, {{1, 8}, 50, 12}, {{1, 4}, 10, 2}, {{1, 32}, 120, 30},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooseOutlines::WidthFor(c.zoom, c.segment), c.width) << c.zoom.Num << ":" << c.zoom.Den;
}

TEST_F(ProgressTest, ZoomingOutWidensTheRimsInTheField)
{
    StartGame(3, 1, 50);
    surface->SetOutlineLoosePieces(true);
    Place(1, 100, 100);
    EXPECT_EQ(FieldPixel(100 + m() + 3, 100 + m() + 20), PieceColour(1));
    surface->SetZoom({1, 4});
    EXPECT_EQ(FieldPixel(100 + m() + 3, 100 + m() + 20), LooseOutlines::kOuterColour);
    EXPECT_EQ(FieldPixel(100 + m() + 7, 100 + m() + 20), LooseOutlines::kInnerColour);
    EXPECT_EQ(FieldPixel(100 + m() + 8, 100 + m() + 20), PieceColour(1));
}

TEST_F(ProgressTest, AJoinFlashesTheJoinedGroupsOutline)
{
    StartGame(3, 2, 50);
    EXPECT_FALSE(Place(1, 100, 100).flash);  // nothing to join
    EXPECT_FALSE(surface->Flashing());
    const SurfaceResponse joined = Place(2, 100 + s(), 100);
    ASSERT_TRUE(joined.flash);
    ASSERT_TRUE(surface->Flashing());
    const Region& outline = surface->FlashOutline();
    const int midY = 100 + m() + s() / 2;
    EXPECT_TRUE(outline.contains(100 + m(), midY));                // the pair's left edge
    EXPECT_TRUE(outline.contains(100 + m() + 2 * s() - 1, midY));  // and its right edge
    EXPECT_FALSE(outline.contains(100 + m() + s(), midY));         // not the seam inside
    EXPECT_FALSE(outline.contains(100 + m() + s() / 2, midY));
    // A drop that joins nothing leaves the flash; a new join replaces it.
    EXPECT_FALSE(Place(6, 400, 250).flash);
    EXPECT_TRUE(surface->FlashOutline().contains(100 + m(), midY));
    ASSERT_TRUE(Place(3, 100 + 2 * s(), 100).flash);
    EXPECT_TRUE(surface->FlashOutline().contains(100 + m() + 3 * s() - 1, midY));
    EXPECT_FALSE(surface->FlashOutline().contains(100 + m() + 2 * s() - 1, midY));
    // In view pixels at 25 %, within the view.
    surface->SetZoom({1, 4});
    surface->SetFieldScroll(0, 0);
    const std::vector<Rect> rects = surface->FlashRects();
    ASSERT_FALSE(rects.empty());
    const Point sc = surface->FieldScroll();
    const Zoom quarter{1, 4};
    const bool leftEdgeShown = std::any_of(rects.begin(), rects.end(), [&](const Rect& r) {
        return r.contains(quarter.ToViewFloor(100 + m() - sc.x), quarter.ToViewFloor(midY - sc.y));
    });
    EXPECT_TRUE(leftEdgeShown);
    for (const Rect& r : rects)
        EXPECT_TRUE((Rect{0, 0, kViewWidth, kViewHeight}.intersected(r) == r));
    // Picking a group up ends the flash.
    surface->SetZoom({1, 1});
    surface->SetFieldScroll(0, 0);
    surface->feldPaintBoxMouseDown(MouseButton::Left, 100 + m() + 10, midY, 0, 0);
    EXPECT_FALSE(surface->Flashing());
}

}  // namespace
}  // namespace tesselino
