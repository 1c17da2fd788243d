#pragma once
// Shrinks a 24-bit picture by area averaging, fed one source row at a time,
// so a huge picture never has to be held whole.
//
// Every target pixel is the exact average of the source area it covers:
// source and target are laid over each other in integer units (one source
// pixel is targetWidth units wide, one target pixel sourceWidth units), each
// source pixel counts with the area it shares with the target pixel, and the
// sum is divided by the whole area, rounded to the nearest integer with a
// half to even. Integer arithmetic only, so every machine gets the same
// pixels. BoxScaleReference computes the same thing plainly.
#include "platform/Picture.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tesselino {

class BoxScaler {
public:
    // The target is no larger than the source in either direction (clamped);
    // sides below 1 count as 1.
    BoxScaler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
    // A band: only target rows firstRow..endRow - 1 of the same scaling,
    // written into target (targetWidth x targetHeight, 24 bits), from the
    // source rows BandSourceRows names, fed from the first of them. Bands
    // that split the target rows give the pixels of the whole scaler, in any
    // order and on any thread (each writes only its own rows).
    BoxScaler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight, Picture& target, int firstRow,
              int endRow);
    // The source rows first..end - 1 that target rows firstRow..endRow - 1 cover.
    static std::pair<int, int> BandSourceRows(int sourceHeight, int targetHeight, int firstRow, int endRow);

    int sourceWidth() const { return sourceWidth_; }
    int sourceHeight() const { return sourceHeight_; }
    int rowsAdded() const { return rowsAdded_; }

    // The next source row, top to bottom: sourceWidth pixels of blue, green,
    // red. Rows beyond sourceHeight are ignored.
    void addRow(const std::uint8_t* bgr);
    // The same row count times; costs one pass over the row and then work
    // per target row only, however many copies there are.
    void addRows(const std::uint8_t* bgr, int count);
    // The target picture (24 bits). Source rows that never came count as white.
    // Not for a band.
    Picture finish();

private:
    void emitRow();

    int sourceWidth_, sourceHeight_;
    int targetWidth_, targetHeight_;
    int rowsAdded_ = 0;
    int nextTargetRow_ = 0;
    int firstRow_ = 0;  // the rows written: firstRow_..endRow_ - 1
    int endRow_;
    std::uint64_t area_;  // sourceWidth * sourceHeight: the weight of one target pixel
    double inverseArea_;
    // Per source column: the target column it starts in and its weight there;
    // the rest of its width (targetWidth minus that) goes to the next column.
    std::vector<std::int32_t> column_;
    std::vector<std::uint32_t> columnWeight_;
    std::vector<std::uint32_t> rowSums_;  // one source row, averaged horizontally
    std::vector<std::uint64_t> current_, next_;
    Picture target_;  // the whole scaler's own
    Picture* out_;    // where rows go: target_, or a band's target
};

// The same result as BoxScaler for a whole 24- or 32-bit picture, pixel by
// pixel from the definition. Slow; for tests.
Picture BoxScaleReference(const Picture& source, int targetWidth, int targetHeight);

}  // namespace tesselino
