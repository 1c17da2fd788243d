#pragma once
// Shrinks like BoxScaler, fed one source row at a time, with the work spread
// over worker threads: the target rows are cut into bands, and a group of
// bands (one per worker) is shrunk while the rows of the next group come in.
// Only two groups' source rows are held, never the whole picture, and the
// pixels are the whole BoxScaler's, byte for byte.
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

#include "platform/Picture.h"

namespace tesselino {

class BandedBoxScaler {
public:
    BandedBoxScaler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight, int threads);
    ~BandedBoxScaler();  // waits for the group in work
    BandedBoxScaler(const BandedBoxScaler&) = delete;
    BandedBoxScaler& operator=(const BandedBoxScaler&) = delete;

    static constexpr int kBandRows = 32;  // target rows per band

    // The next source row, top to bottom; rows beyond the source's height
    // are ignored. Throws std::bad_alloc when a worker ran out of memory.
    void addRow(const std::uint8_t* bgr);
    // The target picture (24 bits); source rows that never came count as white.
    Picture finish();

private:
    struct Group {
        int first = 0, end = 0;  // target rows
        int sourceFirst = 0;     // the source row rows[0] holds
        int sourceEnd = 0;       // the source rows the group needs
        std::vector<std::uint8_t> rows;
    };

    void startGroup(int first);  // the next group to gather, keeping rows it shares
    void shrink(const Group& group);
    void dispatch();
    void wait();

    int sourceWidth_, sourceHeight_, targetWidth_, targetHeight_, threads_;
    std::size_t rowBytes_;
    int rowsAdded_ = 0;
    Group gathering_;
    Group working_;
    Picture target_;
    std::thread worker_;  // shrinks working_
    std::exception_ptr failure_;
};

}  // namespace tesselino
