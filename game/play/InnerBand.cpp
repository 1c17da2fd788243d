#include "game/play/InnerBand.h"

#include <vector>

namespace tesselino {

Region Eroded(const Region& region, int width)
{
    if (width <= 0 || region.empty())
        return region;
    // The square shrinks one axis at a time: along the rows each span loses
    // width pixels at both ends (spans neither touch nor overlap), then a
    // pixel stays only when the rows width above and below keep it too.
    std::vector<Rect> rows;
    region.forEachSpan([&rows, width](int y, const Span& s) {
        if (s.right - s.left > 2 * width)
            rows.push_back({s.left + width, y, s.right - width, y + 1});
    });
    const Region narrowed = Region::fromRects(rows);
    Region out = narrowed;
    for (int d = 1; d <= width && !out.empty(); ++d) {
        Region up = narrowed, down = narrowed;
        up.offset(0, -d);
        down.offset(0, d);
        out.intersect(up);
        out.intersect(down);
    }
    return out;
}

Region InnerBand(const Region& region, int width)
{
    return Region::subtracted(region, Eroded(region, width));
}

}  // namespace tesselino
