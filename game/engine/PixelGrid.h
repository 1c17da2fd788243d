#pragma once
// A plain array of 32-bit pixels (0x00RRGGBB), addressed from (1, 1) at the
// top left. Reading beyond the edges gives 0.
#include <cstdint>
#include <vector>

#include "platform/Picture.h"

namespace tesselino {

struct PixelGrid {
    int w = 0;
    int h = 0;
    std::vector<std::uint32_t> pixels;
};

// The picture's pixels as a grid; the picture itself is not changed.
PixelGrid GridFromPicture(const Picture& picture);
// A new 32-bit picture with the grid's pixels.
Picture PictureFromGrid(const PixelGrid& grid);

inline std::uint32_t GridPixel(const PixelGrid& grid, int x, int y)
{
    if (x < 1 || y < 1 || x > grid.w || y > grid.h)
        return 0;
    return grid.pixels[static_cast<std::size_t>(y - 1) * grid.w + (x - 1)];
}

}  // namespace tesselino
