// Kept shapes draw exactly the pixels that tracing each outline afresh draws.
#include <gtest/gtest.h>

#include "game/engine/PieceDrawing.h"
#include "game/engine/PieceMask.h"
#include "game/play/PieceShapes.h"
#include "platform/Canvas.h"
#include "testkit/Puzzles.h"

namespace tesselino {
namespace {

using testing::FillNoise;
using testing::MakeRealPuzzle;

// Checks PieceShapes, which keeps traced piece outlines, against the engine's own drawing. Random
// pieces drawn at random places, on either bit depth and with or without a random clip, must leave
// the same pixels as DrawPieceFromSheet, and both mask paints must match the engine's masks.
// Contains must agree with the black of MakePieceMask. A counting tracer shows a shape is traced
// once, traced again when its edges change, and again after Forget.
Region RandomArea(std::mt19937& rng, int width, int height)
{
    std::vector<Rect> rects;
    for (int i = 0; i < 6; ++i) {
        // Corners may start 20 pixels before the picture, so the clip also reaches past the top
        // and left edges; sizes run from 1 to 80.
        const int x = std::uniform_int_distribution<int>(-20, width)(rng);
        const int y = std::uniform_int_distribution<int>(-20, height)(rng);
        rects.push_back(Rect::fromSize(x, y, std::uniform_int_distribution<int>(1, 80)(rng),
                                       std::uniform_int_distribution<int>(1, 80)(rng)));
    }
    return Region::fromRects(rects);
}

TEST(PieceShapes, DrawExactlyWhatTheEngineDrawsThroughTheOutline)
{
    // Each size seeds its own generator with s, so a failing round repeats exactly.
    for (int s : {10, 25, 33, 50, 80}) {
        auto game = MakeRealPuzzle(5, 4, s, 100 + s);
        PieceShapes shapes;
        std::mt19937 rng(s);
        const int b = game->PieceBoxSize();
        for (int round = 0; round < 60; ++round) {
            const int n = std::uniform_int_distribution<int>(1, game->PieceCount)(rng);
            // Positions start at -b, so a box may hang wholly or partly off the top and left.
            const int x = std::uniform_int_distribution<int>(-b, 240)(rng);
            const int y = std::uniform_int_distribution<int>(-b, 160)(rng);
            // Odd rounds use 24 bits over noise, so any pixel drawn outside the shape or clip
            // shows up as a difference.
            const int bits = round % 2 ? 24 : 32;
            Picture reference(240, 160, bits);
            if (bits == 24)
                FillNoise(reference, round);
            // Copied before drawing, so both paths start from the same pixels.
            Picture fast = reference;
            const bool clipped = round % 3 == 0;
            const Region area = RandomArea(rng, 240, 160);
            Canvas canvas(reference);
            if (clipped)
                canvas.setClip(area);
            // With a clip, the engine intersects its outline with the canvas clip; without one it
            // replaces the clip. The fast path gets the same area, or nullptr.
            DrawPieceFromSheet(canvas, *game, n, x, y, clipped ? ClipMode::Intersect : ClipMode::Replace);
            shapes.DrawFromSheet(*game, fast, n, x, y, clipped ? &area : nullptr);
            ASSERT_TRUE(reference == fast) << "s " << s << " piece " << n << " at " << x << "," << y;

            // Masks: painted anywhere, and confined to the box like a b x b mask.
            Picture maskReference(240, 160, 24), maskFast(240, 160, 24);
            FillNoise(maskReference, round + 7);
            maskFast = maskReference;
            PaintPieceMask(maskReference, *game, n, x, y);
            shapes.PaintMask(*game, maskFast, n, x, y);
            ASSERT_TRUE(maskReference == maskFast) << "mask, piece " << n;
            Picture boxReference(240, 160, 32);
            Picture boxFast = boxReference;
            // An AND copy of the b x b mask touches only the box, which the true flag must match.
            copyBlock(boxReference, x, y, b, b, MakePieceMask(*game, n), 0, 0, RasterOp::And);
            shapes.PaintMask(*game, boxFast, n, x, y, true);
            ASSERT_TRUE(boxReference == boxFast) << "box mask, piece " << n;
        }
    }
}

TEST(PieceShapes, ContainsIsTheBlackOfTheMask)
{
    auto game = MakeRealPuzzle(4, 3, 40, 5);
    PieceShapes shapes;
    const int b = game->PieceBoxSize();
    for (int n = 1; n <= game->PieceCount; ++n) {
        const Picture mask = MakePieceMask(*game, n);
        // The range runs one pixel past each side of the box, where Contains must be false.
        for (int y = -1; y <= b; ++y)
            for (int x = -1; x <= b; ++x) {
                const bool black = x >= 0 && y >= 0 && x < b && y < b && mask.pixel(x, y) == 0;
                ASSERT_EQ(shapes.Contains(*game, n, x, y), black) << n << " " << x << "," << y;
            }
    }
}

TEST(PieceShapes, ATracedShapeFollowsChangedEdgesAndIsForgotten)
{
    auto game = MakeRealPuzzle(3, 3, 40, 9);
    int traced = 0;
    // The tracer counts its calls and still traces the real outline, so the count shows which
    // calls were answered from the kept shape.
    PieceShapes shapes([&](const GameState& g, int n, Region& out) {
        ++traced;
        PieceShapes::OutlineShape(g, n, out);
    });
    const Region first = shapes.Shape(*game, 5);
    shapes.Shape(*game, 5);
    EXPECT_EQ(traced, 1);
    // Flipping this bit changes piece 5's top edge, so a fresh trace must follow.
    game->Pieces[5].EdgeTop = game->Pieces[5].EdgeTop ^ 64;  // the mirrored curve
    EXPECT_FALSE(shapes.Shape(*game, 5) == first);
    EXPECT_EQ(traced, 2);
    shapes.Forget();
    shapes.Shape(*game, 5);
    EXPECT_EQ(traced, 3);
    // Piece numbers outside the puzzle give an empty shape.
    EXPECT_TRUE(shapes.Shape(*game, 0).empty());
    EXPECT_TRUE(shapes.Shape(*game, 10).empty());
}

}  // namespace
}  // namespace tesselino
