/*
 * Shrinks streamed source rows into a 24-bit target using two groups: gathering_ collects rows
 * from addRow while a worker thread shrinks working_. Once gathering_ holds every source row its
 * bands need, dispatch waits for the last worker, swaps the groups, starts the next one and
 * launches the shrink. Each band gets its own BoxScaler writing into the shared target_. A
 * worker's exception is kept in failure_ and rethrown by the next wait, so addRow or finish throws
 * it.
 */
#include "platform/BandedBoxScaler.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>
#include <tuple>
#include <utility>

#include "platform/BoxScaler.h"
#include "platform/RunInChunks.h"

namespace tesselino {

// Every side is at least 1 and the target never exceeds the source: 100 by 50 into 200 by 10 gives
// a 100 by 10 target.
BandedBoxScaler::BandedBoxScaler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight, int threads)
    : sourceWidth_(std::max(sourceWidth, 1)), sourceHeight_(std::max(sourceHeight, 1)),
      targetWidth_(std::clamp(targetWidth, 1, sourceWidth_)), targetHeight_(std::clamp(targetHeight, 1, sourceHeight_)),
      threads_(std::max(threads, 1)), rowBytes_(std::size_t(sourceWidth_) * 3), target_(targetWidth_, targetHeight_, 24)
{
    // The first group must exist before the first row arrives.
    startGroup(0);
}

BandedBoxScaler::~BandedBoxScaler()
{
    if (worker_.joinable())
        worker_.join();
}

void BandedBoxScaler::startGroup(int first)
{
    Group next;
    next.first = first;
    // With 4 threads a group covers target rows 0 to 128, cut at the target's height.
    next.end = std::min(targetHeight_, first + threads_ * kBandRows);
    std::tie(next.sourceFirst, next.sourceEnd) =
        BoxScaler::BandSourceRows(sourceHeight_, targetHeight_, next.first, next.end);
    next.rows.reserve(std::size_t(next.sourceEnd - next.sourceFirst) * rowBytes_);
    // The row on the border of two groups belongs to both.
    for (int j = next.sourceFirst; j < rowsAdded_; ++j) {
        const std::uint8_t* row = working_.rows.data() + std::size_t(j - working_.sourceFirst) * rowBytes_;
        next.rows.insert(next.rows.end(), row, row + rowBytes_);
    }
    gathering_ = std::move(next);
}

void BandedBoxScaler::addRow(const std::uint8_t* bgr)
{
    if (rowsAdded_ >= sourceHeight_)
        return;
    gathering_.rows.insert(gathering_.rows.end(), bgr, bgr + rowBytes_);
    ++rowsAdded_;
    if (rowsAdded_ == gathering_.sourceEnd)
        dispatch();
}

void BandedBoxScaler::shrink(const Group& group)
{
    // Rounded up: 70 target rows make 3 bands, the last of 6 rows.
    const int bands = (group.end - group.first + kBandRows - 1) / kBandRows;
    const auto made = RunInChunks({bands, 1, threads_}, [&](int, int band, int) {
        const int first = group.first + band * kBandRows;
        const int end = std::min(group.end, first + kBandRows);
        BoxScaler scaler(sourceWidth_, sourceHeight_, targetWidth_, targetHeight_, target_, first, end);
        const auto [sourceFirst, sourceEnd] = BoxScaler::BandSourceRows(sourceHeight_, targetHeight_, first, end);
        for (int j = sourceFirst; j < sourceEnd; ++j)
            scaler.addRow(group.rows.data() + std::size_t(j - group.sourceFirst) * rowBytes_);
    });
    if (!made)
        throw std::bad_alloc();  // the only failure of a band
}

void BandedBoxScaler::dispatch()
{
    // The previous worker still reads working_, and its failure comes out here.
    wait();
    std::swap(working_, gathering_);
    const int next = working_.end;
    if (next < targetHeight_)
        startGroup(next);
    try {
        worker_ = std::thread([this] {
            try {
                shrink(working_);
            } catch (...) {
                failure_ = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        shrink(working_);  // no thread to be had: on the caller
    }
}

void BandedBoxScaler::wait()
{
    if (worker_.joinable())
        worker_.join();
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

Picture BandedBoxScaler::finish()
{
    // White rows make up the rest, so every group gets its rows and is shrunk.
    if (rowsAdded_ < sourceHeight_) {
        const std::vector<std::uint8_t> white(rowBytes_, 255);
        while (rowsAdded_ < sourceHeight_)
            addRow(white.data());
    }
    wait();
    // Moved out, so finish gives the picture only once.
    return std::move(target_);
}

}  // namespace tesselino
