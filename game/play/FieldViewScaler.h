#pragma once
// The field as the view shows it at a zoom: view pixel (X, Y) shows the
// field from (scroll + (X, Y) x den / num). Zoomed out, each view pixel is
// the area average of the field pixels it covers (weighted by how much of
// each it covers), so thin lines fade instead of vanishing or shimmering;
// zoomed in, each view pixel blends the four field pixels nearest its centre
// (bilinear), so enlarged edges show no steps; at 1:1 the pixels are copied.
// View pixels whose centre lies beyond the field are kOutside.
#include <cstdint>
#include <vector>

#include "game/play/Zoom.h"
#include "platform/Picture.h"

namespace tesselino {

class FieldViewScaler {
public:
    static constexpr std::uint32_t kOutside = 0x404040;

    // Paints the view pixels of part (view coordinates) into view.
    void Paint(const Picture& field, Zoom zoom, Point scroll, Picture& view, Rect part);

private:
    // One view column's or row's field pixels: first, count, weights.
    struct Taps {
        int first = 0;
        int count = 0;
        int total = 0;
        std::uint8_t weight[kMaxZoomOut + 1] = {};  // a view pixel covers at most that many
    };
    static Taps TapsOf(Zoom zoom, int scroll, int viewIndex, int fieldSize);
    // One view row from the field rows of row, into out: weighted (any
    // zoom out), or as plain sums of n x n blocks (zoomed out by a whole n,
    // where every tap weighs 1).
    void PaintWeightedRow(const Picture& field, const Taps& row, int lo, int hi, std::uint8_t* out, int vBytes);
    void PaintBlockRow(const Picture& field, int n, const Taps& row, int lo, int hi, std::uint8_t* out, int vBytes);

    // Blocks up to this side: their sums stay within the exact division.
    static constexpr int kMaxBlock = 32;

    std::vector<Taps> columns_;
    std::vector<std::uint32_t> sums_;        // per field column: 3 channels
    std::vector<std::uint16_t> rowSums_;     // per field column byte, for blocks
    std::vector<const std::uint8_t*> rows_;  // the field rows of a block row
};

// The same pixels, computed one view pixel at a time.
void PaintFieldViewReference(const Picture& field, Zoom zoom, Point scroll, Picture& view, Rect part);

}  // namespace tesselino
