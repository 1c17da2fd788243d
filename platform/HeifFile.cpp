/*
 * Detects and decodes HEIF pictures with libheif into a LoadedPicture. The primary image's size is
 * checked against the picture limits before decoding. It is then decoded to interleaved 8-bit RGB
 * or RGBA, turned row by row into blue, green, red and passed to a PictureAssembler, which also
 * gets any ICC profile; alpha is composited over white. HeifProblem maps libheif errors to Problem
 * kinds. Each libheif object is held in Owned, so every return path releases it.
 */
#include "platform/HeifFile.h"

#include "platform/PictureAssembler.h"
#include "platform/PictureLimits.h"

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include <libheif/heif.h>

namespace tesselino {

namespace {

// One deleter with an overload per libheif type, so Owned<T> calls the matching release function.
struct Release {
    void operator()(heif_context* p) const { heif_context_free(p); }
    void operator()(heif_image_handle* p) const { heif_image_handle_release(p); }
    void operator()(heif_image* p) const { heif_image_release(p); }
    void operator()(heif_decoding_options* p) const { heif_decoding_options_free(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, Release>;

Problem HeifProblem(const heif_error& error)
{
    // Tested in order: the security size limit, then truncated data, memory, unsupported features
    // or file types; anything else counts as invalid input.
    const auto kind = error.subcode == heif_suberror_Security_limit_exceeded ? Problem::Kind::TooLarge
                      : error.subcode == heif_suberror_End_of_data           ? Problem::Kind::Incomplete
                      : error.code == heif_error_Memory_allocation_error     ? Problem::Kind::Failed
                      : error.code == heif_error_Unsupported_feature || error.code == heif_error_Unsupported_filetype
                          ? Problem::Kind::Unsupported
                          : Problem::Kind::InvalidInput;
    return {std::string("HEIF: ") + (error.message ? error.message : "unknown error"), kind};
}

}  // namespace

bool LooksLikeHeif(std::span<const std::uint8_t> bytes)
{
    // Box-based files carry "ftyp" at offset 4, after the box size; only the first 64 bytes at
    // most go to heif_check_filetype.
    if (bytes.size() < 12 || std::memcmp(bytes.data() + 4, "ftyp", 4) != 0)
        return false;
    const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), 64));
    return heif_check_filetype(bytes.data(), length) != heif_filetype_no;
}

Result<LoadedPicture> DecodeHeif(std::span<const std::uint8_t> bytes, PictureFit fit)
{
    if (bytes.size() > std::size_t(INT_MAX))
        return Fail("HEIF: file too large", Problem::Kind::TooLarge);
    Owned<heif_context> context(heif_context_alloc());
    if (!context)
        return Fail("HEIF: out of memory");
    // Lets libheif itself refuse pictures whose sides exceed the limit.
    heif_context_set_maximum_image_size_limit(context.get(), kMaxPictureSide);
    heif_error e = heif_context_read_from_memory_without_copy(context.get(), bytes.data(), bytes.size(), nullptr);
    if (e.code != heif_error_Ok)
        return Fail(HeifProblem(e));
    heif_image_handle* rawHandle = nullptr;
    e = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    // Wrapped before the error check, so a handle given back on failure is still released.
    Owned<heif_image_handle> handle(rawHandle);
    if (e.code != heif_error_Ok)
        return Fail(HeifProblem(e));
    // Check what the header promises before libheif allocates for it.
    TRY(WithContext(
        CheckPictureSize(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get())),
        "HEIF"));

    // Alpha selects RGBA or RGB output, and later compositing or a plain channel swap.
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
    Owned<heif_decoding_options> options(heif_decoding_options_alloc());
    heif_image* rawImage = nullptr;
    e = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
    Owned<heif_image> image(rawImage);
    if (e.code != heif_error_Ok)
        return Fail(HeifProblem(e));
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    int stride = 0;
    const std::uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    if (!plane || width <= 0 || height <= 0)
        return Fail("HEIF: the picture decoded to nothing", Problem::Kind::InvalidInput);

    PictureAssembler out(fit);
    // libheif has turned the picture upright already.
    TRY(WithContext(out.begin(width, height, 1, false), "HEIF"));

    const auto profileType = heif_image_handle_get_color_profile_type(handle.get());
    if (profileType == heif_color_profile_type_prof || profileType == heif_color_profile_type_rICC) {
        // A size of 0 means no data; the profile is set only when reading it succeeds.
        std::vector<std::uint8_t> icc(heif_image_handle_get_raw_color_profile_size(handle.get()));
        if (!icc.empty() && heif_image_handle_get_raw_color_profile(handle.get(), icc.data()).code == heif_error_Ok)
            out.setProfile(icc);
    }
    std::vector<std::uint8_t> bgr(std::size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        // Rows lie stride bytes apart, which may be more than the row's pixel bytes.
        const std::uint8_t* in = plane + std::ptrdiff_t(y) * stride;
        if (alpha) {
            CompositeOverWhite(in, bgr.data(), width, false);
        } else {
            for (int x = 0; x < width; ++x)
                bgr[3 * x] = in[3 * x + 2], bgr[3 * x + 1] = in[3 * x + 1], bgr[3 * x + 2] = in[3 * x];
        }
        out.addRow(bgr.data());
    }
    return out.finish();
}

}  // namespace tesselino
