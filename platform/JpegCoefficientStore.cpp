#include "platform/JpegCoefficientStore.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <system_error>

#include <jerror.h>

#include "platform/CoefficientBits.h"
#include "platform/LargePageAllocator.h"
#include "platform/WorkerThreads.h"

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
constexpr std::uint8_t FrequenciesRead(int scaledSize)
{
    switch (scaledSize) {
    case 1: return 0b0000'0001;
    case 2: return 0b1010'1011;  // 0, 1, 3, 5, 7
    case 4: return 0b1110'1111;  // all but 4
    default: return 0xFF;
    }
}

constexpr std::uint64_t PositionsRead(int scaledSize)
{
    const std::uint8_t lines = FrequenciesRead(scaledSize);
    std::uint64_t mask = 0;
    for (int row = 0; row < DCTSIZE; ++row)
        for (int column = 0; column < DCTSIZE; ++column)
            if ((lines >> row & 1) && (lines >> column & 1))
                mask |= std::uint64_t{1} << (row * DCTSIZE + column);
    return mask;
}

// Straight copies for the position sets copied most: all that is kept at
// 1/4 and 1/2 (the output pass) and all but the DC (refinement scans).
struct UnrolledCopy {
    std::uint64_t positions;
    void (*pack)(const JCOEF* block, JCOEF* packed);
    void (*unpack)(const JCOEF* packed, JCOEF* block);
};

template <std::uint64_t Positions>
constexpr UnrolledCopy Unrolled()
{
    return {Positions, PackPositions<Positions>, UnpackPositions<Positions>};
}

constexpr UnrolledCopy kUnrolled[] = {Unrolled<PositionsRead(2)>(), Unrolled<PositionsRead(2) & ~std::uint64_t{1}>(),
                                      Unrolled<PositionsRead(4)>(), Unrolled<PositionsRead(4) & ~std::uint64_t{1}>()};

std::uint64_t Band(int start, int end)
{
    std::uint64_t mask = 0;
    for (int k = std::max(start, 0); k <= std::min(end, DCTSIZE2 - 1); ++k)
        mask |= std::uint64_t{1} << kNatural[k];
    return mask;
}

// Memory from the large-page allocator, left as it comes: the store writes
// every coefficient before it reads it, and zeroing would only touch each
// page once more.
template <typename T>
class RawBlock {
public:
    RawBlock() = default;
    RawBlock(const RawBlock&) = delete;
    RawBlock& operator=(const RawBlock&) = delete;
    ~RawBlock() { FreeLargePages(data_, count_ * sizeof(T)); }

    void allocate(std::size_t count)
    {
        if (count == 0)
            return;
        data_ = static_cast<T*>(AllocateLargePages(count * sizeof(T)));
        count_ = count;
    }
    T* data() { return data_; }
    std::size_t size() const { return count_; }
    // Faults in the part first..end - 1 of the bytes; false where it cannot.
    bool prefault(std::size_t first, std::size_t end)
    {
        return PrefaultLargePages(data_, count_ * sizeof(T), first, end);
    }

private:
    T* data_ = nullptr;
    std::size_t count_ = 0;
};

// Positions of a block, each with its place among the kept ones.
struct KeptPositions {
    std::uint8_t position[DCTSIZE2];
    std::uint8_t slot[DCTSIZE2];
    int count = 0;
};

}  // namespace

struct JpegCoefficientStore::Array {
    JDIMENSION blocksPerRow = 0, rows = 0, maxAccess = 0;
    // Whole blocks in libjpeg's own layout, lent in place: nothing to copy.
    bool direct = false;
    JDIMENSION zeroedRows = 0;               // direct: the rows above this are zeroed
    std::uint64_t kept = ~std::uint64_t{0};  // positions held whole
    std::uint8_t slot[DCTSIZE2] = {};        // position -> index among the kept ones
    int keptCount = DCTSIZE2;
    RawBlock<JCOEF> values;           // the kept coefficients, block after block
    RawBlock<std::uint64_t> nonzero;  // per block: which of the other positions are nonzero
    // Scans run from the top row down: the rows above this have been through
    // a scan of the position and hold its value; the others are still 0.
    JDIMENSION rowsDone[DCTSIZE2] = {};

    // The whole blocks lent to libjpeg.
    std::vector<JCOEF> window;  // maxAccess rows of blocks of DCTSIZE2
    std::vector<JBLOCKROW> windowRows;
    JDIMENSION windowStart = 0, windowCount = 0;
    std::uint64_t windowBand = 0;  // the positions the lender may have changed
    bool windowWritable = false;
    bool windowZeroed = false;  // every position not lent is 0

    JCOEF* blockAt(JDIMENSION row, JDIMENSION block)
    {
        return window.data() + (std::size_t(row) * blocksPerRow + block) * DCTSIZE2;
    }

    void setKept(std::uint64_t positions)
    {
        kept = positions;
        keptCount = 0;
        for (int p = 0; p < DCTSIZE2; ++p)
            if (kept >> p & 1)
                slot[p] = static_cast<std::uint8_t>(keptCount++);
    }

    std::size_t wholeBytes() const { return std::size_t(blocksPerRow) * rows * sizeof(JBLOCK); }

    void realize()
    {
        const std::size_t blocks = std::size_t(blocksPerRow) * rows;
        windowRows.resize(maxAccess);
        if (direct) {
            setKept(~std::uint64_t{0});
            values.allocate(blocks * DCTSIZE2);
            if (LargePagesComeZeroed(blocks * DCTSIZE2 * sizeof(JCOEF)))
                zeroedRows = rows;
            return;
        }
        values.allocate(blocks * keptCount);
        if (~kept != 0)
            nonzero.allocate(blocks);
    }

    // libjpeg may ask for more rows at once than it ever asks for; the
    // window grows to what it does ask for.
    void holdInWindow(JDIMENSION count)
    {
        const std::size_t length = std::size_t(blocksPerRow) * count * DCTSIZE2;
        if (window.size() >= length)
            return;
        window.resize(length);
        for (JDIMENSION r = 0; r < count; ++r)
            windowRows[r] = reinterpret_cast<JBLOCKROW>(blockAt(r, 0));
    }

    // The positions among `positions` that a scan has already brought to row.
    std::uint64_t doneAt(JDIMENSION row, std::uint64_t positions) const
    {
        std::uint64_t done = 0;
        for (std::uint64_t m = positions; m; m &= m - 1) {
            const int p = std::countr_zero(m);
            if (rowsDone[p] > row)
                done |= std::uint64_t{1} << p;
        }
        return done;
    }

    // A straight copy for kept positions whose slots follow one another.
    const UnrolledCopy* unrolledFor(std::uint64_t positions) const
    {
        if (positions == 0)
            return nullptr;
        const int low = std::countr_zero(positions), high = 63 - std::countl_zero(positions);
        if (slot[high] - slot[low] + 1 != std::popcount(positions))
            return nullptr;
        for (const UnrolledCopy& copy : kUnrolled)
            if (copy.positions == positions)
                return &copy;
        return nullptr;
    }

    KeptPositions keptAmong(std::uint64_t positions) const
    {
        KeptPositions list;
        for (std::uint64_t m = positions & kept; m; m &= m - 1) {
            const int p = std::countr_zero(m);
            list.position[list.count] = static_cast<std::uint8_t>(p);
            list.slot[list.count++] = slot[p];
        }
        return list;
    }

    // Puts what libjpeg changed in the window back into the store.
    void takeBack()
    {
        if (!windowWritable || windowCount == 0)
            return;
        const std::uint64_t band = windowBand, markedBand = band & ~kept;
        const KeptPositions keptBand = keptAmong(band);
        const UnrolledCopy* straight = unrolledFor(band & kept);
        const int offset = straight ? slot[std::countr_zero(band & kept)] : 0;
        for (JDIMENSION r = 0; r < windowCount; ++r) {
            const JDIMENSION row = windowStart + r;
            // The marks of other positions stay; a row no scan has reached yet has none.
            const std::uint64_t stay = doneAt(row, ~band & ~kept);
            const std::size_t first = std::size_t(row) * blocksPerRow;
            for (JDIMENSION b = 0; b < blocksPerRow; ++b) {
                const JCOEF* block = blockAt(r, b);
                const std::size_t at = first + b;
                if (markedBand) {
                    const std::uint64_t marks = NonzeroMask(block) & markedBand;
                    nonzero.data()[at] = stay ? (nonzero.data()[at] & stay) | marks : marks;
                }
                JCOEF* held = values.data() + at * keptCount;
                if (straight)
                    straight->pack(block, held + offset);
                else
                    for (int i = 0; i < keptBand.count; ++i)
                        held[keptBand.slot[i]] = block[keptBand.position[i]];
            }
        }
        for (std::uint64_t m = band; m; m &= m - 1) {
            JDIMENSION& done = rowsDone[std::countr_zero(m)];
            done = std::max(done, windowStart + windowCount);
        }
        windowWritable = false;
    }

    // Lends rows: the positions in `band` as the store has them (kept ones
    // with their value, the others as 1 when nonzero, 0 where no scan has
    // been). A scan reads and writes only its band, so the other positions
    // are left as they are; rows lent for reading (the transform) hold 0
    // there.
    JBLOCKARRAY lend(JDIMENSION start, JDIMENSION count, std::uint64_t band, bool writable)
    {
        takeBack();
        count = std::min(count, std::min(maxAccess, rows - std::min(start, rows)));
        if (direct)
            return lendInPlace(start, count);
        holdInWindow(count);
        // Reading never changes the window, so zeroing it once serves the
        // whole output pass.
        if (!writable && !windowZeroed)
            std::fill(window.begin(), window.end(), JCOEF{0});
        windowZeroed = !writable;
        for (JDIMENSION r = 0; r < count; ++r) {
            const JDIMENSION row = start + r;
            const std::uint64_t done = doneAt(row, band);
            const std::uint64_t marked = done & ~kept;
            const std::uint64_t fresh = band & ~done;
            const KeptPositions keptDone = keptAmong(done);
            const UnrolledCopy* straight = unrolledFor(done & kept);
            const int offset = straight ? slot[std::countr_zero(done & kept)] : 0;
            const std::size_t first = std::size_t(row) * blocksPerRow;
            for (JDIMENSION b = 0; b < blocksPerRow; ++b) {
                JCOEF* block = blockAt(r, b);
                const std::size_t at = first + b;
                // Most scans have no marks to lend: their band is either new
                // (zeros) or kept whole (copied below).
                if (marked)
                    ExpandMask(nonzero.data()[at] & marked, block);
                else if (fresh == 1)
                    block[0] = 0;
                else if (fresh)
                    std::memset(block, 0, sizeof(JBLOCK));
                const JCOEF* held = values.data() + at * keptCount;
                if (straight)
                    straight->unpack(held + offset, block);
                else
                    for (int i = 0; i < keptDone.count; ++i)
                        block[keptDone.position[i]] = held[keptDone.slot[i]];
            }
        }
        windowStart = start;
        windowCount = count;
        windowBand = band;
        windowWritable = writable;
        return windowRows.data();
    }

    // Rows a scan reaches for the first time start as zeros, as libjpeg's
    // own arrays do.
    JBLOCKARRAY lendInPlace(JDIMENSION start, JDIMENSION count)
    {
        JCOEF* stored = values.data();
        const std::size_t rowLength = std::size_t(blocksPerRow) * DCTSIZE2;
        if (start + count > zeroedRows) {
            std::memset(stored + zeroedRows * rowLength, 0, (start + count - zeroedRows) * rowLength * sizeof(JCOEF));
            zeroedRows = start + count;
        }
        for (JDIMENSION r = 0; r < count; ++r)
            windowRows[r] = reinterpret_cast<JBLOCKROW>(stored + (start + r) * rowLength);
        return windowRows.data();
    }
};

JpegCoefficientStore::JpegCoefficientStore(std::size_t wholeBlocksUpTo) : wholeBlocksUpTo_(wholeBlocksUpTo)
{
}
JpegCoefficientStore::~JpegCoefficientStore()
{
    stopPrefaulting_ = true;
    if (prefaulter_.joinable())
        prefaulter_.join();
}

void JpegCoefficientStore::prefault()
{
    // The first scan writes every array from the top; faulting from the
    // bottom up meets it halfway instead of queueing behind it.
    constexpr std::size_t kSlice = std::size_t{2} << 20;
    std::size_t longest = 0;
    for (const auto& a : arrays_)
        longest = std::max(longest, a->values.size() * sizeof(JCOEF));
    const std::size_t slices = (longest + kSlice - 1) / kSlice;
    for (std::size_t s = slices; s-- > 0;)
        for (const auto& a : arrays_) {
            const std::size_t bytes = a->values.size() * sizeof(JCOEF);
            if (stopPrefaulting_ || !a->values.prefault(bytes * s / slices, bytes * (s + 1) / slices))
                return;
        }
    // The marks come into use with the first scans of the other
    // coefficients, one array after the other.
    for (const auto& a : arrays_)
        if (stopPrefaulting_ ||
            (a->nonzero.size() && !a->nonzero.prefault(0, a->nonzero.size() * sizeof(std::uint64_t))))
            return;
}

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

bool JpegCoefficientStore::whole() const
{
    return !arrays_.empty() && arrays_.front()->direct;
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
    std::size_t whole = 0;
    for (const auto& a : store->arrays_)
        whole += a->wholeBytes();
    bool failed = false;
    try {
        for (auto& a : store->arrays_) {
            a->direct = whole <= store->wholeBlocksUpTo_;
            a->realize();
        }
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    // libjpeg's error exit jumps; no exception may be in flight then.
    if (failed) {
        common->err->msg_code = JERR_OUT_OF_MEMORY;
        (*common->err->error_exit)(common);
    }
    if (WorkerThreadCount() > 1) {
        try {
            store->prefaulter_ = std::thread([store] { store->prefault(); });
        } catch (const std::system_error&) {
            // No thread: the decoding thread faults the pages in itself.
        }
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
    JBLOCKARRAY lent = nullptr;
    try {
        lent = array->lend(startRow, rowCount, band, writable != FALSE);
    } catch (const std::bad_alloc&) {
        lent = nullptr;
    }
    // As in Realize: no exception in flight when libjpeg jumps.
    if (!lent) {
        common->err->msg_code = JERR_OUT_OF_MEMORY;
        (*common->err->error_exit)(common);
    }
    return lent;
}

}  // namespace tesselino
