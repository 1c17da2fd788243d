#pragma once
// A small running game on a play surface, with square pieces (each piece's
// shape is its cell) of distinct solid colours, so tests can tell every
// piece's pixels apart and drive the surface as a player would.
#include <gtest/gtest.h>

#include <memory>

#include "game/engine/GameState.h"
#include "game/play/PlaySurface.h"
#include "testkit/Puzzles.h"

namespace tesselino::testing {

inline std::uint32_t PieceColour(int pieceNo)
{
    return 0x102030u + static_cast<std::uint32_t>(pieceNo) * 0x0A0B0Cu;
}

// Square piece shapes: the cell inside the box.
inline void SquareShape(const GameState& game, int, Region& out)
{
    const int m = game.PieceMargin();
    out = Region::fromRect(Rect::fromSize(m, m, game.SegmentSize, game.SegmentSize));
}

class SurfaceFixture : public ::testing::Test {
protected:
    static constexpr int kViewWidth = 600;
    static constexpr int kViewHeight = 400;
    static constexpr std::uint32_t kBackground = FieldBackground::kFallbackColour;

    // columns x rows pieces of side s; the store holds them in piece order.
    void StartGame(int columns, int rows, int s, PieceShapes::Tracer tracer = SquareShape)
    {
        surface.reset();
        game = MakeGridGame(columns, rows, s, [this] { return tick; });
        const int m = game->PieceMargin();
        game->PieceSheet = Picture(columns * s + 2 * m, rows * s + 2 * m, 24);
        game->PieceSheet.fill(0xFFFFFF);
        for (int p = 1; p <= game->PieceCount; ++p) {
            const GridCell c = game->CellOf(p);
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x)
                    game->PieceSheet.setPixel(m + c.Column * s + x, m + c.Row * s + y, PieceColour(p));
        }
        for (int p = 1; p <= game->PieceCount; ++p)
            game->Store[p] = p;
        game->StoreCount = game->PieceCount;
        game->Running = true;
        game->StartTick = tick;
        surface = std::make_unique<PlaySurface>(*game, std::move(tracer));
        surface->SetBackgroundPath("/nonexistent/background.bmp");
        surface->CreatePictures();
        surface->SetFieldViewSize(kViewWidth, kViewHeight);
        surface->SetStoreViewSize(kViewWidth, game->PieceBoxSize());
        surface->GameReplaced();
    }

    int b() const { return game->PieceBoxSize(); }
    int s() const { return game->SegmentSize; }
    int m() const { return game->PieceMargin(); }

    // A left click on the store slot of store position i (its cell centre).
    SurfaceResponse TakeFromStore(int position, int scroll = 0)
    {
        return surface->teilePaintBoxMouseDown(MouseButton::Left, (position - 1) * b() + b() / 2 - scroll, b() / 2,
                                               scroll);
    }

    // Press and release without moving, at field view point (x, y).
    SurfaceResponse Click(MouseButton button, int x, int y)
    {
        const Point sc = surface->FieldScroll();
        SurfaceResponse r = surface->feldPaintBoxMouseDown(button, x, y, sc.x, sc.y);
        r.merge(surface->feldPaintBoxMouseUp(button, x, y, sc.x, sc.y));
        return r;
    }

    // Press at from, move to to, release there.
    SurfaceResponse Drag(MouseButton button, Point from, Point to)
    {
        const Point sc = surface->FieldScroll();
        SurfaceResponse r = surface->feldPaintBoxMouseDown(button, from.x, from.y, sc.x, sc.y);
        r.merge(surface->feldPaintBoxMouseMove(to.x, to.y, sc.x, sc.y));
        r.merge(surface->feldPaintBoxMouseUp(button, to.x, to.y, sc.x, sc.y));
        return r;
    }

    // Takes piece pieceNo out of the store and drops it with its box at
    // field point (x, y) (view not scrolled). Returns the drop's response.
    SurfaceResponse Place(int pieceNo, int x, int y)
    {
        int position = 0;
        for (int i = 1; i <= game->StoreCount; ++i)
            if (game->Store[i] == pieceNo)
                position = i;
        EXPECT_NE(position, 0) << "piece " << pieceNo << " is not in the store";
        const int scroll = (position - 1) * b();
        surface->SetStoreScroll(scroll);
        TakeFromStore(position, scroll);
        EXPECT_NE(surface->CarriedPiece(), 0);
        // The piece is held at the middle of its box.
        return Click(MouseButton::Left, x + b() / 2, y + b() / 2);
    }

    std::uint32_t FieldPixel(int x, int y) const { return game->FieldPicture.pixel(x, y); }
    // The colour at the middle of the cell of a box at (x, y).
    std::uint32_t CellPixel(int x, int y) const { return FieldPixel(x + m() + s() / 2, y + m() + s() / 2); }

    int RecordOfPiece(int pieceNo) const
    {
        for (int k = 1; k <= game->FieldCount; ++k)
            if (game->Field[k].PieceNo == pieceNo)
                return k;
        return 0;
    }

    std::uint32_t tick = 1000;
    std::unique_ptr<GameState> game;
    std::unique_ptr<PlaySurface> surface;
};

}  // namespace tesselino::testing
