/*
 * Turns a Picture into the bytes of an 8-bit truecolour PNG with libspng. The rows are first
 * copied into one packed red, green, blue buffer, dropping any bytes beyond three per pixel. An
 * encoder that writes to memory then gets the header and the whole buffer in one call. The
 * finished file is copied into a vector. Each libspng error becomes a failure that names the
 * failed step.
 */
#include "platform/EncodePng.h"

#include <spng.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace tesselino {

namespace {

// Frees the encoder on every return path.
struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// Builds "cannot encode the PNG picture (step): " followed by libspng's text for the error code.
Result<std::vector<std::uint8_t>> Failed(const char* what, int error)
{
    return Fail(std::string("cannot encode the PNG picture (") + what + "): " + spng_strerror(error));
}

}  // namespace

Result<std::vector<std::uint8_t>> EncodePng(const Picture& picture)
{
    if (picture.empty())
        return Fail("cannot encode an empty picture as PNG", Problem::Kind::InvalidInput);
    const int width = picture.width();
    const int bytesPerPixel = picture.bytesPerPixel();
    // Blue, green, red in the picture; red, green, blue in the file.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(picture.height()));
    std::uint8_t* out = rgb.data();
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* in = picture.row(y);
        // Stepping by bytesPerPixel skips any extra byte per pixel, such as a fourth byte.
        for (int x = 0; x < width; ++x, in += bytesPerPixel, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context)
        return Fail("cannot encode the PNG picture: no memory");
    if (int e = spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1))
        return Failed("buffer", e);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(picture.height());
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    if (int e = spng_set_ihdr(context.get(), &header))
        return Failed("header", e);
    if (int e = spng_encode_image(context.get(), rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE))
        return Failed("pixels", e);
    std::size_t size = 0;
    int error = 0;
    void* bytes = spng_get_png_buffer(context.get(), &size, &error);
    if (!bytes)
        return Failed("result", error);
    const auto* begin = static_cast<const std::uint8_t*>(bytes);
    std::vector<std::uint8_t> file(begin, begin + size);
    // The buffer from spng_get_png_buffer is the caller's to free, so it is released once its
    // bytes are copied.
    std::free(bytes);
    return file;
}

}  // namespace tesselino
