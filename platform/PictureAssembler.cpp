/*
 * Routes decoded rows to one of three sinks chosen by decodeAt: a BoxScaler, a BandedBoxScaler
 * spread over worker threads, or a straight copy into a 24-bit picture when the decode size
 * already equals the target. begin checks the size, fixes the target and calls decodeAt; a reader
 * may call decodeAt again before its first row. finish takes the picture from whichever sink is
 * active, applies the colour profile row by row, then turns it upright.
 */
#include "platform/PictureAssembler.h"

#include "platform/ExifOrientation.h"
#include "platform/OrientPicture.h"
#include "platform/PictureLimits.h"
#include "platform/WorkerThreads.h"

#include <cstring>
#include <utility>

namespace tesselino {

Result<void> PictureAssembler::begin(int storedWidth, int storedHeight, int orientation, bool streamed)
{
    if (storedWidth <= 0 || storedHeight <= 0)
        return Fail("picture has no pixels (" + std::to_string(storedWidth) + " x " + std::to_string(storedHeight) +
                        ")",
                    Problem::Kind::InvalidInput);
    const bool shrinks = fit_.limited();
    // When rows stream through a shrinking scaler, the whole stored picture is never held, so only
    // the side limit applies; otherwise the pixel limit is checked too.
    TRY(streamed && shrinks ? CheckPictureSides(storedWidth, storedHeight)
                            : CheckPictureSize(storedWidth, storedHeight));

    stored_ = {storedWidth, storedHeight};
    orientation_ = orientation;
    const bool swap = OrientationSwapsSides(orientation);
    storedTarget_ = stored_;
    if (shrinks) {
        // The box is upright, but the target is computed for the stored rows: for an orientation
        // that swaps sides, a 1600 x 1200 box becomes 1200 x 1600.
        const PictureSize box =
            swap ? PictureSize{fit_.maxHeight, fit_.maxWidth} : PictureSize{fit_.maxWidth, fit_.maxHeight};
        storedTarget_ = FitInside(stored_, box);
    }
    decodeAt(storedWidth, storedHeight);
    return {};
}

void PictureAssembler::decodeAt(int width, int height)
{
    // Every sink is cleared first, so a second call replaces whatever the previous call set up.
    scaler_.reset();
    banded_.reset();
    direct_ = Picture();
    directSize_ = {};
    directRows_ = 0;
    const int threads = onWorkers_ ? WorkerThreadCount() : 1;
    // Banded scaling is chosen only with more than one thread and a target taller than one band.
    if (PictureSize{width, height} == storedTarget_)
        directSize_ = {width, height};
    else if (threads > 1 && storedTarget_.height > BandedBoxScaler::kBandRows)
        banded_.emplace(width, height, storedTarget_.width, storedTarget_.height, threads);
    else
        scaler_.emplace(width, height, storedTarget_.width, storedTarget_.height);
}

Picture& PictureAssembler::direct()
{
    // Made at the first row: a reader may still choose another size, and a
    // file that fails before its first row costs nothing.
    if (direct_.empty() && directSize_.width > 0)
        direct_ = Picture(directSize_.width, directSize_.height, 24);
    return direct_;
}

void PictureAssembler::addRow(const std::uint8_t* bgr)
{
    addRows(bgr, 1);
}

void PictureAssembler::addRows(const std::uint8_t* bgr, int count)
{
    if (scaler_) {
        scaler_->addRows(bgr, count);
        return;
    }
    if (banded_) {
        for (; count > 0; --count)
            banded_->addRow(bgr);
        return;
    }
    Picture& out = direct();
    // Rows beyond the picture's height are dropped.
    for (; count > 0 && directRows_ < out.height(); --count)
        std::memcpy(out.row(directRows_++), bgr, std::size_t(out.width()) * 3);
}

LoadedPicture PictureAssembler::finish()
{
    Picture picture;
    if (scaler_) {
        picture = scaler_->finish();
    } else if (banded_) {
        picture = banded_->finish();
    } else {
        direct();
        // A reader that stopped early leaves white rows, as the scaler does.
        for (int y = directRows_; y < direct_.height(); ++y)
            std::memset(direct_.row(y), 255, std::size_t(direct_.width()) * 3);
        picture = std::move(direct_);
    }
    if (profile_.active())
        for (int y = 0; y < picture.height(); ++y)
            profile_.convertRow(picture.row(y), picture.width());
    const bool swap = OrientationSwapsSides(orientation_);
    LoadedPicture out;
    out.picture = OrientPicture(std::move(picture), orientation_);
    // The original size is reported upright: stored 4000 x 3000 with a side-swapping orientation
    // gives 3000 x 4000.
    out.original = swap ? PictureSize{stored_.height, stored_.width} : stored_;
    return out;
}

void CompositeOverWhite(const std::uint8_t* pixels, std::uint8_t* bgr, int width, bool bgraOrder)
{
    // Positions of red and blue in the source pixel: 0 and 2 for RGBA, 2 and 0 for BGRA.
    const int r = bgraOrder ? 2 : 0, b = bgraOrder ? 0 : 2;
    for (int x = 0; x < width; ++x, pixels += 4, bgr += 3) {
        const unsigned a = pixels[3];
        // Fully opaque pixels are only reordered, with no arithmetic.
        if (a == 255) {
            bgr[0] = pixels[b], bgr[1] = pixels[1], bgr[2] = pixels[r];
            continue;
        }
        const unsigned white = 255 * (255 - a);
        // Adding 127 before dividing by 255 rounds to nearest: with a = 128 and a black channel,
        // (0 + 32385 + 127) / 255 gives 127; with a = 0 any channel gives 255.
        bgr[0] = static_cast<std::uint8_t>((pixels[b] * a + white + 127) / 255);
        bgr[1] = static_cast<std::uint8_t>((pixels[1] * a + white + 127) / 255);
        bgr[2] = static_cast<std::uint8_t>((pixels[r] * a + white + 127) / 255);
    }
}

}  // namespace tesselino
