/*
 * Copies pixels between a Picture and a PixelGrid row by row, top to bottom and left to right, the
 * row-major order GridPixel reads.
 */
#include "game/engine/PixelGrid.h"

namespace tesselino {

PixelGrid GridFromPicture(const Picture& picture)
{
    PixelGrid grid;
    // An empty picture gives a 0 x 0 grid with no pixels.
    if (picture.empty())
        return grid;
    grid.w = picture.width();
    grid.h = picture.height();
    grid.pixels.resize(static_cast<std::size_t>(grid.w) * grid.h);
    std::uint32_t* out = grid.pixels.data();
    for (int y = 0; y < grid.h; ++y)
        for (int x = 0; x < grid.w; ++x)
            *out++ = picture.pixel(x, y);
    return grid;
}

Picture PictureFromGrid(const PixelGrid& grid)
{
    Picture picture(grid.w, grid.h, 32);
    const std::uint32_t* in = grid.pixels.data();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, *in++ & 0xFFFFFFu);
    return picture;
}

}  // namespace tesselino
