#pragma once
// Width and height of a picture, and the size a picture gets when it is made
// to fit inside a box.
namespace tesselino {

struct PictureSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The largest size with the picture's aspect that fits inside box, each side
// rounded to the nearest integer (a half to even) and at least 1. A picture
// that fits already keeps its size: pictures are never enlarged.
PictureSize FitInside(PictureSize picture, PictureSize box);

}  // namespace tesselino
