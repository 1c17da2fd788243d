#include "platform/JpegCoefficientStore.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include <jerror.h>

namespace tesselino {

namespace {

// Zigzag index to position in the block, row by row.
constexpr int kNatural[DCTSIZE2] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The rows and columns of a block that libjpeg's inverse DCT reads when it
// makes a block of this many pixels a side (its reduced transforms leave out
// the frequencies that fold onto nothing).
std::uint8_t FrequenciesRead(int scaledSize)
{
    switch (scaledSize) {
    case 1: return 0b0000'0001;
    case 2: return 0b1010'1011;  // 0, 1, 3, 5, 7
    case 4: return 0b1110'1111;  // all but 4
    default: return 0xFF;
    }
}

std::uint64_t PositionsRead(int scaledSize)
{
    const std::uint8_t lines = FrequenciesRead(scaledSize);
    std::uint64_t mask = 0;
    for (int row = 0; row < DCTSIZE; ++row)
        for (int column = 0; column < DCTSIZE; ++column)
            if ((lines >> row & 1) && (lines >> column & 1))
                mask |= std::uint64_t{1} << (row * DCTSIZE + column);
    return mask;
}

std::uint64_t Band(int start, int end)
{
    std::uint64_t mask = 0;
    for (int k = std::max(start, 0); k <= std::min(end, DCTSIZE2 - 1); ++k)
        mask |= std::uint64_t{1} << kNatural[k];
    return mask;
}

std::uint64_t NonzeroIn(const JCOEF* block, std::uint64_t positions)
{
    std::uint64_t mask = 0;
    for (int p = 0; p < DCTSIZE2; ++p)
        mask |= std::uint64_t{block[p] != 0} << p;
    return mask & positions;
}

}  // namespace

struct JpegCoefficientStore::Array {
    JDIMENSION blocksPerRow = 0, rows = 0, maxAccess = 0;
    std::uint64_t kept = ~std::uint64_t{0};  // positions held whole
    std::vector<std::int8_t> slot;           // position -> index among the kept ones, or -1
    int keptCount = DCTSIZE2;
    std::vector<JCOEF> values;           // the kept coefficients, block after block
    std::vector<std::uint64_t> nonzero;  // per block: which positions are nonzero

    // The whole blocks lent to libjpeg.
    std::vector<JCOEF> window;  // maxAccess rows of blocks of DCTSIZE2
    std::vector<JBLOCKROW> windowRows;
    JDIMENSION windowStart = 0, windowCount = 0;
    std::uint64_t windowBand = 0;  // the positions the lender may have changed
    bool windowWritable = false;

    JCOEF* blockAt(JDIMENSION row, JDIMENSION block)
    {
        return window.data() + (std::size_t(row) * blocksPerRow + block) * DCTSIZE2;
    }

    void setKept(std::uint64_t positions)
    {
        kept = positions;
        slot.assign(DCTSIZE2, -1);
        keptCount = 0;
        for (int p = 0; p < DCTSIZE2; ++p)
            if (kept >> p & 1)
                slot[p] = static_cast<std::int8_t>(keptCount++);
    }

    void realize()
    {
        const std::size_t blocks = std::size_t(blocksPerRow) * rows;
        values.assign(blocks * keptCount, 0);
        nonzero.assign(blocks, 0);
        window.resize(std::size_t(blocksPerRow) * maxAccess * DCTSIZE2);
        windowRows.resize(maxAccess);
        for (JDIMENSION r = 0; r < maxAccess; ++r)
            windowRows[r] = reinterpret_cast<JBLOCKROW>(blockAt(r, 0));
    }

    // Puts what libjpeg changed in the window back into the store.
    void takeBack()
    {
        if (!windowWritable || windowCount == 0)
            return;
        const std::uint64_t band = windowBand;
        const std::uint64_t keptBand = band & kept;
        for (JDIMENSION r = 0; r < windowCount; ++r) {
            const std::size_t first = std::size_t(windowStart + r) * blocksPerRow;
            for (JDIMENSION b = 0; b < blocksPerRow; ++b) {
                const JCOEF* block = blockAt(r, b);
                const std::size_t at = first + b;
                nonzero[at] = (nonzero[at] & ~band) | NonzeroIn(block, band);
                JCOEF* held = values.data() + at * keptCount;
                for (std::uint64_t m = keptBand; m; m &= m - 1) {
                    const int p = std::countr_zero(m);
                    held[slot[p]] = block[p];
                }
            }
        }
        windowWritable = false;
    }

    // Lends rows: the positions in `band` as the store has them (kept ones
    // with their value, the others as 1 when nonzero), every other position 0.
    JBLOCKARRAY lend(JDIMENSION start, JDIMENSION count, std::uint64_t band, bool writable)
    {
        takeBack();
        count = std::min(count, std::min(maxAccess, rows - std::min(start, rows)));
        const std::uint64_t keptBand = band & kept, markedBand = band & ~kept;
        for (JDIMENSION r = 0; r < count; ++r) {
            const std::size_t first = std::size_t(start + r) * blocksPerRow;
            std::memset(blockAt(r, 0), 0, sizeof(JBLOCK) * blocksPerRow);
            for (JDIMENSION b = 0; b < blocksPerRow; ++b) {
                JCOEF* block = blockAt(r, b);
                const std::size_t at = first + b;
                const JCOEF* held = values.data() + at * keptCount;
                for (std::uint64_t m = keptBand & nonzero[at]; m; m &= m - 1) {
                    const int p = std::countr_zero(m);
                    block[p] = held[slot[p]];
                }
                for (std::uint64_t m = markedBand & nonzero[at]; m; m &= m - 1)
                    block[std::countr_zero(m)] = 1;
            }
        }
        windowStart = start;
        windowCount = count;
        windowBand = band;
        windowWritable = writable;
        return windowRows.data();
    }
};

JpegCoefficientStore::JpegCoefficientStore() = default;
JpegCoefficientStore::~JpegCoefficientStore() = default;

void JpegCoefficientStore::install(jpeg_decompress_struct& info)
{
    info.client_data = this;
    info.mem->request_virt_barray = Request;
    libjpegRealize_ = info.mem->realize_virt_arrays;
    info.mem->realize_virt_arrays = Realize;
    info.mem->access_virt_barray = Access;
}

std::size_t JpegCoefficientStore::bytes() const
{
    std::size_t total = 0;
    for (const auto& a : arrays_)
        total += a->values.size() * sizeof(JCOEF) + a->nonzero.size() * sizeof(std::uint64_t) +
                 a->window.size() * sizeof(JCOEF);
    return total;
}

jvirt_barray_ptr JpegCoefficientStore::Request(j_common_ptr common, int, boolean, JDIMENSION blocksPerRow,
                                               JDIMENSION rows, JDIMENSION maxAccess)
{
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    auto* store = static_cast<JpegCoefficientStore*>(info->client_data);
    auto array = std::make_unique<Array>();
    array->blocksPerRow = blocksPerRow;
    array->rows = rows;
    array->maxAccess = maxAccess;
    // libjpeg asks for one array per component, in component order; the
    // component's DCT size says which coefficients its transform reads. An
    // array that does not match keeps everything.
    const std::size_t index = store->arrays_.size();
    std::uint64_t kept = ~std::uint64_t{0};
    if (index < std::size_t(info->num_components)) {
        const jpeg_component_info& c = info->comp_info[index];
        const JDIMENSION expected = (c.width_in_blocks + JDIMENSION(c.h_samp_factor) - 1) /
                                    JDIMENSION(c.h_samp_factor) * JDIMENSION(c.h_samp_factor);
        if (expected == blocksPerRow)
            kept = PositionsRead(c.DCT_scaled_size);
    }
    array->setKept(kept);
    store->arrays_.push_back(std::move(array));
    return reinterpret_cast<jvirt_barray_ptr>(store->arrays_.back().get());
}

void JpegCoefficientStore::Realize(j_common_ptr common)
{
    auto* store = static_cast<JpegCoefficientStore*>(common->client_data);
    bool failed = false;
    try {
        for (auto& a : store->arrays_)
            a->realize();
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    // libjpeg's error exit jumps; no exception may be in flight then.
    if (failed) {
        common->err->msg_code = JERR_OUT_OF_MEMORY;
        (*common->err->error_exit)(common);
    }
    store->libjpegRealize_(common);
}

JBLOCKARRAY JpegCoefficientStore::Access(j_common_ptr common, jvirt_barray_ptr handle, JDIMENSION startRow,
                                         JDIMENSION rowCount, boolean writable)
{
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    auto* array = reinterpret_cast<Array*>(handle);
    // While a scan is read, libjpeg touches only the coefficients of its
    // band; the output pass reads what the transform needs.
    const std::uint64_t band = writable ? Band(info->Ss, info->Se) : array->kept;
    return array->lend(startRow, rowCount, band, writable != FALSE);
}

}  // namespace tesselino
