#include "platform/BoxScaler.h"

#include <algorithm>
#include <cstring>

namespace tesselino {

namespace {

// sum / area rounded to the nearest integer, a half to even. The quotient
// comes from a multiplication by the reciprocal and is then corrected with
// the exact remainder, so it is exact for every sum we can meet (< 2^53).
inline std::uint8_t RoundedAverage(std::uint64_t sum, std::uint64_t area, double inverseArea)
{
    // Signed, so the conversion to double is one instruction.
    const auto s = static_cast<std::int64_t>(sum);
    auto q = static_cast<std::int64_t>(static_cast<double>(s) * inverseArea);
    auto r = s - q * static_cast<std::int64_t>(area);
    const auto a = static_cast<std::int64_t>(area);
    while (r < 0)
        --q, r += a;
    while (r >= a)
        ++q, r -= a;
    // Without a branch: rounding up is as likely as not, so a branch would
    // miss half the time.
    q += static_cast<std::int64_t>((2 * r > a) | ((2 * r == a) & ((q & 1) != 0)));
    return static_cast<std::uint8_t>(q);
}

}  // namespace

BoxScaler::BoxScaler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    : sourceWidth_(std::max(sourceWidth, 1)), sourceHeight_(std::max(sourceHeight, 1)),
      targetWidth_(std::clamp(targetWidth, 1, sourceWidth_)), targetHeight_(std::clamp(targetHeight, 1, sourceHeight_)),
      area_(std::uint64_t(sourceWidth_) * std::uint64_t(sourceHeight_)), inverseArea_(1.0 / static_cast<double>(area_)),
      column_(sourceWidth_), columnWeight_(sourceWidth_), rowSums_(std::size_t(targetWidth_ + 1) * 3),
      current_(std::size_t(targetWidth_) * 3), next_(std::size_t(targetWidth_) * 3),
      target_(targetWidth_, targetHeight_, 24), out_(&target_)
{
    endRow_ = targetHeight_;
    const std::int64_t tw = targetWidth_, sw = sourceWidth_;
    for (std::int64_t i = 0; i < sw; ++i) {
        const std::int64_t start = i * tw;
        const std::int64_t x = start / sw;
        const std::int64_t boundary = (x + 1) * sw;
        column_[i] = static_cast<std::int32_t>(x);
        columnWeight_[i] = static_cast<std::uint32_t>(std::min(tw, boundary - start));
    }
}

BoxScaler::BoxScaler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight, Picture& target,
                     int firstRow, int endRow)
    : BoxScaler(sourceWidth, sourceHeight, targetWidth, 0)
{
    // Built as one row high for its column tables only; now the real height.
    targetHeight_ = std::clamp(targetHeight, 1, sourceHeight_);
    target_ = Picture();
    out_ = &target;
    firstRow_ = std::clamp(firstRow, 0, targetHeight_);
    endRow_ = std::clamp(endRow, firstRow_, targetHeight_);
    rowsAdded_ = BandSourceRows(sourceHeight_, targetHeight_, firstRow_, endRow_).first;
    // The target row the first source row starts in; a part of it before
    // the band is summed and dropped.
    nextTargetRow_ = static_cast<int>(std::int64_t(rowsAdded_) * targetHeight_ / sourceHeight_);
}

std::pair<int, int> BoxScaler::BandSourceRows(int sourceHeight, int targetHeight, int firstRow, int endRow)
{
    const std::int64_t sh = std::max(sourceHeight, 1);
    const std::int64_t th = std::clamp<std::int64_t>(targetHeight, 1, sh);
    const std::int64_t first = std::clamp<std::int64_t>(firstRow, 0, th);
    const std::int64_t end = std::clamp<std::int64_t>(endRow, first, th);
    // Source row j covers units j*th..(j+1)*th, target row y units y*sh..(y+1)*sh.
    return {static_cast<int>(first * sh / th), static_cast<int>((end * sh + th - 1) / th)};
}

void BoxScaler::addRow(const std::uint8_t* bgr)
{
    addRows(bgr, 1);
}

void BoxScaler::addRows(const std::uint8_t* bgr, int count)
{
    count = std::min(count, sourceHeight_ - rowsAdded_);
    if (count <= 0 || nextTargetRow_ >= endRow_)
        return;
    // Horizontal: spread every source pixel over the one or two target
    // columns it covers. The extra column at the end takes the zero weights
    // of the last source pixel.
    std::fill(rowSums_.begin(), rowSums_.end(), 0u);
    const std::uint32_t tw = static_cast<std::uint32_t>(targetWidth_);
    for (int i = 0; i < sourceWidth_; ++i, bgr += 3) {
        std::uint32_t* a = rowSums_.data() + 3 * column_[i];
        const std::uint32_t w = columnWeight_[i], rest = tw - w;
        a[0] += bgr[0] * w, a[1] += bgr[1] * w, a[2] += bgr[2] * w;
        a[3] += bgr[0] * rest, a[4] += bgr[1] * rest, a[5] += bgr[2] * rest;
    }
    // Vertical: the same for rows, into the current target row and the next.
    // Copies that lie wholly inside the current target row go in at once, so
    // a long run of equal rows costs one pass per target row.
    const std::int64_t th = targetHeight_, sh = sourceHeight_;
    const std::size_t n = current_.size();
    while (count > 0) {
        const std::int64_t start = std::int64_t(rowsAdded_) * th;
        const std::int64_t boundary = std::int64_t(nextTargetRow_ + 1) * sh;
        const std::int64_t inside = std::min<std::int64_t>(count, (boundary - start - 1) / th);
        if (inside > 0) {
            const std::uint64_t w = static_cast<std::uint64_t>(inside * th);
            for (std::size_t k = 0; k < n; ++k)
                current_[k] += rowSums_[k] * w;
            rowsAdded_ += static_cast<int>(inside);
            count -= static_cast<int>(inside);
            continue;
        }
        // This copy reaches the end of the current target row.
        const std::int64_t end = start + th;
        const std::uint64_t w = static_cast<std::uint64_t>(std::min(end, boundary) - start);
        const std::uint64_t rest = static_cast<std::uint64_t>(th) - w;
        for (std::size_t k = 0; k < n; ++k)
            current_[k] += rowSums_[k] * w;
        if (rest)
            for (std::size_t k = 0; k < n; ++k)
                next_[k] += rowSums_[k] * rest;
        ++rowsAdded_;
        --count;
        emitRow();
        if (nextTargetRow_ >= endRow_)
            return;  // a band's last row is out; the rest belongs to the next band
    }
}

void BoxScaler::emitRow()
{
    if (nextTargetRow_ >= firstRow_ && nextTargetRow_ < endRow_) {
        std::uint8_t* out = out_->row(nextTargetRow_);
        // In locals: the byte stores could alias the members, which the
        // compiler would then load again for every byte.
        const std::uint64_t* sums = current_.data();
        const std::size_t n = current_.size();
        const std::uint64_t area = area_;
        const double inverseArea = inverseArea_;
        for (std::size_t k = 0; k < n; ++k)
            out[k] = RoundedAverage(sums[k], area, inverseArea);
    }
    ++nextTargetRow_;
    current_.swap(next_);
    std::fill(next_.begin(), next_.end(), 0u);
}

Picture BoxScaler::finish()
{
    if (rowsAdded_ < sourceHeight_) {
        const std::vector<std::uint8_t> white(std::size_t(sourceWidth_) * 3, 255);
        addRows(white.data(), sourceHeight_ - rowsAdded_);
    }
    return std::move(target_);
}

Picture BoxScaleReference(const Picture& source, int targetWidth, int targetHeight)
{
    const std::int64_t sw = std::max(source.width(), 1), sh = std::max(source.height(), 1);
    const std::int64_t tw = std::clamp<std::int64_t>(targetWidth, 1, sw);
    const std::int64_t th = std::clamp<std::int64_t>(targetHeight, 1, sh);
    const std::int64_t area = sw * sh;
    auto overlap = [](std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
        return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
    };
    Picture target(static_cast<int>(tw), static_cast<int>(th), 24);
    const int bpp = source.bytesPerPixel();
    for (std::int64_t y = 0; y < th; ++y) {
        for (std::int64_t x = 0; x < tw; ++x) {
            std::int64_t sum[3] = {0, 0, 0};
            for (std::int64_t j = y * sh / th; j * th < (y + 1) * sh; ++j) {
                const std::int64_t wy = overlap(j * th, (j + 1) * th, y * sh, (y + 1) * sh);
                for (std::int64_t i = x * sw / tw; i * tw < (x + 1) * sw; ++i) {
                    const std::int64_t weight = wy * overlap(i * tw, (i + 1) * tw, x * sw, (x + 1) * sw);
                    const std::uint8_t* p = source.row(static_cast<int>(j)) + i * bpp;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += weight * p[c];
                }
            }
            std::uint8_t* out = target.row(static_cast<int>(y)) + 3 * x;
            for (int c = 0; c < 3; ++c) {
                std::int64_t q = sum[c] / area;
                const std::int64_t r = sum[c] % area;
                if (2 * r > area || (2 * r == area && (q & 1)))
                    ++q;
                out[c] = static_cast<std::uint8_t>(q);
            }
        }
    }
    return target;
}

}  // namespace tesselino
