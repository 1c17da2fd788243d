#pragma once
// The common end of every picture reader. A reader announces the stored size
// and orientation, hands over decoded rows top to bottom (shrunk on the fly to
// fit the box), and gets back the finished picture: colour-converted from
// its ICC profile and turned upright.
#include "platform/BandedBoxScaler.h"
#include "platform/BoxScaler.h"
#include "platform/ColourProfile.h"
#include "platform/LoadedPicture.h"
#include "platform/Problem.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace tesselino {

class PictureAssembler {
public:
    explicit PictureAssembler(PictureFit fit) : fit_(fit) {}

    // Checks the stored size against the limits (TooLarge) and fixes the
    // target size. streamed: the reader hands over rows without holding the
    // whole picture, so only the side limit applies.
    Result<void> begin(int storedWidth, int storedHeight, int orientation, bool streamed);

    // The target size in stored orientation, known after begin.
    PictureSize storedTarget() const { return storedTarget_; }
    // The reader decodes at a reduced size itself (JPEG's DCT scaling); rows
    // then come at this size. Call before the first row.
    void decodeAt(int width, int height);

    void setProfile(std::span<const std::uint8_t> icc) { profile_ = ColourProfile::FromIcc(icc); }
    void setProfile(ColourProfile profile) { profile_ = std::move(profile); }

    // The reader hands over rows one at a time (addRow, never addRows with
    // a count): shrinking then runs in bands on the worker threads while the
    // reader decodes. Call before begin.
    void shrinkOnWorkers() { onWorkers_ = true; }

    // One decoded row, blue, green, red, of the width given to begin (or to
    // decodeAt).
    void addRow(const std::uint8_t* bgr);
    // The same row count times.
    void addRows(const std::uint8_t* bgr, int count);

    LoadedPicture finish();

private:
    PictureFit fit_;
    PictureSize stored_;
    PictureSize storedTarget_;
    int orientation_ = 1;
    ColourProfile profile_;
    std::optional<BoxScaler> scaler_;
    bool onWorkers_ = false;
    std::optional<BandedBoxScaler> banded_;
    Picture& direct();

    Picture direct_;  // when nothing is shrunk, rows are copied straight here
    PictureSize directSize_;
    int directRows_ = 0;
};

// Alpha-blends RGBA (or BGRA) pixels over white into blue, green, red.
void CompositeOverWhite(const std::uint8_t* pixels, std::uint8_t* bgr, int width, bool bgraOrder);

}  // namespace tesselino
