/*
 * Encodes a Picture as an 8-bit truecolour PNG in memory through libspng, feeding the encoder one
 * row at a time after reordering each row from blue, green, red to red, green, blue. WritePngFile
 * encodes first and only then writes the bytes out. The encoder context is owned by a unique_ptr,
 * so it is freed on every return path, failures included.
 */
#include "platform/PngEncoder.h"

#include "platform/FileBytes.h"

#include <cstdlib>
#include <memory>
#include <spng.h>

namespace tesselino {

namespace {

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

Result<void> Check(int error, const char* what)
{
    // SPNG_EOI, the end-of-image code, counts as success, so the call that hands over the last row
    // does not fail.
    if (error == 0 || error == SPNG_EOI)
        return {};
    return Fail(std::string("PNG: cannot ") + what + ": " + spng_strerror(error));
}

}  // namespace

Result<std::vector<std::uint8_t>> EncodePng(const Picture& picture)
{
    if (picture.empty())
        return Fail("PNG: cannot encode an empty picture", Problem::Kind::InvalidInput);
    std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context)
        return Fail("PNG: no memory for the encoder");
    spng_ctx* png = context.get();
    if (auto set = Check(spng_set_option(png, SPNG_ENCODE_TO_BUFFER, 1), "encode to memory"); !set)
        return Fail(set.error());
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(picture.width());
    header.height = static_cast<std::uint32_t>(picture.height());
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    if (auto set = Check(spng_set_ihdr(png, &header), "set the header"); !set)
        return Fail(set.error());
    // With the progressive flag, the image is started without data and rows follow through
    // spng_encode_row; finalize makes libspng complete the file once the last row arrives.
    const int flags = SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE;
    if (auto start = Check(spng_encode_image(png, nullptr, 0, SPNG_FMT_PNG, flags), "start"); !start)
        return Fail(start.error());

    // DIB rows are blue, green, red[, unused]; PNG wants red, green, blue.
    const int width = picture.width();
    // The step is 3 or 4, so at 32 bits the unused byte is skipped, and row padding is never read.
    const int step = picture.bytesPerPixel();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* in = picture.row(y);
        std::uint8_t* out = rgb.data();
        for (int x = 0; x < width; ++x, in += step, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
        if (auto row = Check(spng_encode_row(png, rgb.data(), rgb.size()), "write a row"); !row)
            return Fail(row.error());
    }

    std::size_t size = 0;
    int error = 0;
    // libspng hands the finished file to the caller, who must release it with free; it is copied
    // into the vector and then freed.
    std::unique_ptr<std::uint8_t, decltype(&std::free)> buffer(
        static_cast<std::uint8_t*>(spng_get_png_buffer(png, &size, &error)), &std::free);
    if (!buffer)
        return Fail(std::string("PNG: no encoded file: ") + spng_strerror(error));
    return std::vector<std::uint8_t>(buffer.get(), buffer.get() + size);
}

Result<void> WritePngFile(const std::string& path, const Picture& picture)
{
    auto bytes = EncodePng(picture);
    if (!bytes)
        return Fail(bytes.error());
    // A failed encoding returns before this call, so the file is not touched.
    return WriteFileAtomically(path, *bytes);
}

}  // namespace tesselino
