/*
 * Turns a piece's four edge references into pixel outlines and regions. PlaceOutline gives the 61
 * points in 250-unit cell coordinates, ScaleOutline moves them into pixels inside the piece box,
 * TraceOutline adds them to a path as a poly-Bézier, and PieceRegion fills a region from that
 * path.
 */
#include "game/engine/PieceOutline.h"

#include <algorithm>
#include <cmath>

#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/PieceGeometry.h"

namespace tesselino {

namespace {

// Far beyond any picture; keeps absurd curves from overflowing an int.
constexpr double kCoordinateLimit = 1 << 28;

}  // namespace

std::array<Point, 61> ScaleOutline(const OutlinePoints& outline, int segmentSize, int x0, int y0)
{
    // With s = 125 this is 2 units per pixel, so a coordinate of 250 becomes 125 and one of -45
    // becomes -22.5, rounded half to even to -22.
    const double unitsPerPixel = 250.0 / segmentSize;
    const int m = PieceMarginFor(segmentSize);
    const auto scale = [unitsPerPixel](std::int32_t v) {
        // Clamping before the cast keeps a huge or infinite quotient out of the int conversion and
        // leaves room for adding m and x0.
        return static_cast<int>(std::clamp(std::nearbyint(v / unitsPerPixel), -kCoordinateLimit, kCoordinateLimit));
    };
    std::array<Point, 61> points;
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = {scale(outline[i].x) + m + x0, scale(outline[i].y) + m + y0};
    return points;
}

void TraceOutline(Path& path, const CurveTable& curves, int segmentSize, std::int32_t top, std::int32_t right,
                  std::int32_t bottom, std::int32_t left, int x0, int y0)
{
    // For a side of zero or less nothing is added, leaving the path as the caller had it.
    if (segmentSize <= 0)
        return;
    const auto points = ScaleOutline(PlaceOutline(curves, top, right, bottom, left), segmentSize, x0, y0);
    path.addPolyBezier(points);
}

void TraceOutline(Path& path, const GameState& game, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  std::int32_t left, int x0, int y0)
{
    TraceOutline(path, game.Curves, game.SegmentSize, top, right, bottom, left, x0, y0);
}

void PieceRegion(const GameState& game, int pieceNo, int x0, int y0, Region& out)
{
    // One path for every outline; the program draws from one thread.
    thread_local Path path;
    // The path is shared by every call on this thread, so without clearing it earlier outlines
    // would be part of this region.
    path.clear();
    // For a number Pieces does not hold, the path stays empty and out gets the region of an empty
    // path.
    if (game.Pieces.holds(pieceNo)) {
        const PieceRecord& p = game.Pieces[pieceNo];
        TraceOutline(path, game, p.EdgeTop, p.EdgeRight, p.EdgeBottom, p.EdgeLeft, x0, y0);
    }
    Region::fromPath(path, out);
}

Region PieceRegion(const GameState& game, int pieceNo, int x0, int y0)
{
    Region region;
    PieceRegion(game, pieceNo, x0, y0, region);
    return region;
}

}  // namespace tesselino
