#include "platform/PngFile.h"

#include "platform/ExifOrientation.h"
#include "platform/PictureAssembler.h"
#include "platform/PictureLimits.h"

#include <memory>
#include <vector>

#include <spng.h>

namespace tesselino {

namespace {

struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// Ancillary chunks (profiles, text) have no business being huge.
constexpr std::size_t kMaxChunkBytes = std::size_t{16} << 20;
constexpr std::size_t kMaxChunkCache = std::size_t{64} << 20;

Problem SpngProblem(int error)
{
    const auto kind =
        error == SPNG_EWIDTH || error == SPNG_EHEIGHT || error == SPNG_EUSER_WIDTH || error == SPNG_EUSER_HEIGHT
            ? Problem::Kind::TooLarge
        : error == SPNG_IO_EOF || error == SPNG_EOF || error == SPNG_EIDAT_TOO_SHORT ? Problem::Kind::Incomplete
                                                                                     : Problem::Kind::InvalidInput;
    return {std::string("PNG: ") + spng_strerror(error), kind};
}

}  // namespace

Result<LoadedPicture> DecodePng(std::span<const std::uint8_t> bytes, PictureFit fit)
{
    Context ctx(spng_ctx_new(0));
    if (!ctx)
        return Fail("PNG: out of memory");
    spng_set_image_limits(ctx.get(), kMaxPictureSide, kMaxPictureSide);
    spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCache);
    if (int e = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()))
        return Fail(SpngProblem(e));
    spng_ihdr ihdr{};
    if (int e = spng_get_ihdr(ctx.get(), &ihdr))
        return Fail(SpngProblem(e));

    const int width = static_cast<int>(ihdr.width), height = static_cast<int>(ihdr.height);
    const bool interlaced = ihdr.interlace_method != SPNG_INTERLACE_NONE;
    PictureAssembler out(fit);
    // Without a box the whole picture is kept, so the pixel limit applies now,
    // before libspng allocates anything.
    const bool keepsAll = interlaced || !fit.limited();
    TRY(WithContext(keepsAll ? CheckPictureSize(width, height) : CheckPictureSides(width, height), "PNG"));

    const int flags = SPNG_DECODE_TRNS | (interlaced ? 0 : SPNG_DECODE_PROGRESSIVE);
    // Left uncleared: libspng writes every pixel before it reports success,
    // and a damaged file that declares a huge picture then touches only the
    // pages its data reaches instead of a quarter gigabyte of zeros.
    const std::size_t wholeBytes = interlaced ? std::size_t(width) * height * 4 : 0;
    std::unique_ptr<std::uint8_t[]> whole(interlaced ? new std::uint8_t[wholeBytes] : nullptr);
    if (int e = spng_decode_image(ctx.get(), whole.get(), wholeBytes, SPNG_FMT_RGBA8, flags))
        return Fail(SpngProblem(e));

    int orientation = 1;
    spng_exif exif{};
    if (spng_get_exif(ctx.get(), &exif) == 0)
        orientation = ExifOrientation({reinterpret_cast<const std::uint8_t*>(exif.data), exif.length});
    TRY(WithContext(out.begin(width, height, orientation, !interlaced), "PNG"));
    const bool grey =
        ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE || ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA;
    spng_iccp iccp{};
    std::uint8_t intent = 0;
    if (spng_get_iccp(ctx.get(), &iccp) == 0) {
        if (!grey)
            out.setProfile({reinterpret_cast<const std::uint8_t*>(iccp.profile), iccp.profile_len});
    } else if (spng_get_srgb(ctx.get(), &intent) != 0) {
        // A stated gamma and primaries without sRGB or a profile mean what a
        // profile built from them means (PNG's rules for viewers).
        double gamma = 0;
        spng_chrm chrm{};
        const bool hasGamma = spng_get_gama(ctx.get(), &gamma) == 0;
        const bool hasChrm = !grey && spng_get_chrm(ctx.get(), &chrm) == 0;
        const ColourProfile::Chromaticities c{chrm.white_point_x, chrm.white_point_y, chrm.red_x,  chrm.red_y,
                                              chrm.green_x,       chrm.green_y,       chrm.blue_x, chrm.blue_y};
        if (hasGamma || hasChrm)
            out.setProfile(ColourProfile::FromGamma(hasGamma ? gamma : 0, hasChrm ? &c : nullptr));
    }

    std::vector<std::uint8_t> bgr(std::size_t(width) * 3);
    if (interlaced) {
        for (int y = 0; y < height; ++y) {
            CompositeOverWhite(whole.get() + std::size_t(y) * width * 4, bgr.data(), width, false);
            out.addRow(bgr.data());
        }
        return out.finish();
    }
    std::vector<std::uint8_t> rgba(std::size_t(width) * 4);
    for (;;) {
        const int e = spng_decode_row(ctx.get(), rgba.data(), rgba.size());
        if (e != 0 && e != SPNG_EOI)
            return Fail(SpngProblem(e));
        CompositeOverWhite(rgba.data(), bgr.data(), width, false);
        out.addRow(bgr.data());
        if (e == SPNG_EOI)
            break;
    }
    return out.finish();
}

}  // namespace tesselino
