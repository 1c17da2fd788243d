#pragma once
// Scan-converts a path into a Region: nonzero winding, pixel centres.
// Keeps its work buffers between calls; Region::fromPath uses one per thread.
#include "platform/FlatPath.h"
#include "platform/Region.h"

#include <cstdint>
#include <vector>

namespace tesselino {

class Path;

class PathRasterizer {
public:
    void rasterize(const Path& path, Region& out);
    // The same for an already flattened path.
    void rasterize(const FlatPath& flat, Region& out);

    // Where an edge from a to b (fixed point) crosses the centre line of
    // pixel row y: the first pixel x whose centre lies at or right of the
    // crossing. Exact, and the same for a to b as for b to a. Only defined
    // for rows whose centre the edge covers (see coversRow).
    static int crossingPixel(FixedPoint a, FixedPoint b, int y);
    // The rows whose centre line y + 0.5 the edge covers: first .. last - 1.
    // Half-open, so a vertex on a centre line is counted once.
    static void coveredRows(FixedPoint a, FixedPoint b, int& first, int& last);

private:
    struct Edge {
        std::int64_t x;  // top end, fixed point
        std::int64_t y;
        std::int64_t dx;  // bottom end minus top end
        std::int64_t dy;  // > 0
        int firstRow;
        int lastRow;  // exclusive
        int dir;      // +1 when traced downwards
    };
    struct Crossing {
        int x;
        int dir;
    };

    FlatPath flat_;
    std::vector<Edge> edges_;
    std::vector<std::uint32_t> rowBegin_;
    std::vector<std::uint32_t> cursor_;
    std::vector<Crossing> crossings_;
};

}  // namespace tesselino
