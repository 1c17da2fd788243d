#pragma once
// The background window's gradient: 64 horizontal bands from black to blue.
namespace tesselino::setup {

struct BackgroundBand {
    int top = 0;
    int bottom = 0;  // exclusive
    int blue = 0;
};

inline constexpr int kBackgroundBandCount = 64;

// Band i (0..63) of a window of the given height; halves round to even.
BackgroundBand BackgroundBandAt(int index, int height);

}  // namespace tesselino::setup
