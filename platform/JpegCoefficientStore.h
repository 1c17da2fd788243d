#pragma once
// Holds the coefficients of a progressive JPEG for libjpeg while it is
// decoded at a reduced DCT scale, in a fraction of the memory libjpeg's own
// arrays take (two bytes for each of 64 coefficients of every block).
//
// A progressive file sends the coefficients of the whole picture in several
// scans before the first row comes out, so they must all be kept. At 1/2,
// 1/4 and 1/8 the scaled inverse DCT reads only 49, 25 or 1 of the 64; only
// those are kept whole. Of the others only one bit is kept, whether the
// coefficient is nonzero, which is all that later refinement scans need to
// read their bits the way the encoder wrote them.
//
// The store lends libjpeg a window of whole blocks for the rows it asks for
// and takes back what the scan changed when it asks for the next rows. That
// copying costs time, so coefficients that fit in wholeBlocksUpTo bytes
// whole are kept whole, in libjpeg's layout, and lent in place. Either way
// the memory comes from the large-page allocator and is zeroed only where a
// scan needs zeros. With worker threads, one of them faults the memory in
// while libjpeg reads the first scan, so the kernel's zeroing of fresh pages
// does not all wait on the decoding thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

namespace tesselino {

class JpegCoefficientStore {
public:
    // A 12-megapixel photo takes about 70 MiB whole, a 48-megapixel one
    // (4:4:4) nearly 300.
    static constexpr std::size_t kWholeBlocksUpTo = std::size_t{96} << 20;

    explicit JpegCoefficientStore(std::size_t wholeBlocksUpTo = kWholeBlocksUpTo);
    ~JpegCoefficientStore();
    JpegCoefficientStore(const JpegCoefficientStore&) = delete;
    JpegCoefficientStore& operator=(const JpegCoefficientStore&) = delete;

    // Takes over the decompressor's block arrays. Call after setting the
    // scale and block smoothing off, before jpeg_start_decompress; the store
    // must outlive the decompression.
    void install(jpeg_decompress_struct& info);

    // What the arrays hold, in bytes.
    std::size_t bytes() const;
    // Whether the coefficients are kept whole and lent in place.
    bool whole() const;

private:
    struct Array;
    static jvirt_barray_ptr Request(j_common_ptr info, int pool, boolean preZero, JDIMENSION blocksPerRow,
                                    JDIMENSION rows, JDIMENSION maxAccess);
    static void Realize(j_common_ptr info);
    static JBLOCKARRAY Access(j_common_ptr info, jvirt_barray_ptr array, JDIMENSION startRow, JDIMENSION rowCount,
                              boolean writable);

    void prefault();

    std::size_t wholeBlocksUpTo_;
    std::vector<std::unique_ptr<Array>> arrays_;
    void (*libjpegRealize_)(j_common_ptr) = nullptr;
    std::thread prefaulter_;
    std::atomic<bool> stopPrefaulting_{false};
};

}  // namespace tesselino
