#include "platform/JpegFile.h"

#include "platform/FileBytes.h"
#include "platform/PictureLimits.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace tesselino {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return; we
// jump back to the call that started the work. Only C objects and objects
// owned by our callers live across the jump.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

constexpr int kMaxScans = 500;
constexpr long kMaxWorkingMemory = 512L << 20;

[[noreturn]] void ErrorExit(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (such as a file that ends early) are not worth a message: libjpeg
// goes on and the picture is shown as far as it goes.
void IgnoreMessage(j_common_ptr) {}

// A progressive file can hold thousands of tiny scans and keep us busy for
// minutes; real files have a handful.
void LimitScans(j_common_ptr info)
{
    auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
    if (info->is_decompressor && decoder->input_scan_number > kMaxScans) {
        auto* errors = reinterpret_cast<ErrorManager*>(info->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxScans);
        std::longjmp(errors->jump, 1);
    }
}

void InstallErrorManager(ErrorManager& errors)
{
    jpeg_std_error(&errors.base);
    errors.base.error_exit = ErrorExit;
    errors.base.output_message = IgnoreMessage;
    errors.message[0] = '\0';
}

std::uint8_t Scale(unsigned a, unsigned b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

// Adobe writes CMYK inverted (0 = full ink); everyone else does not.
void CmykToBgr(const std::uint8_t* in, std::uint8_t* out, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, in += 4, out += 3) {
        unsigned c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted)
            c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        out[0] = Scale(y, k);
        out[1] = Scale(m, k);
        out[2] = Scale(c, k);
    }
}

struct DecodeState {
    Picture picture;
    std::vector<std::uint8_t> cmykRow;
    std::string problem;  // a refusal of ours, as opposed to libjpeg's message
};

bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const std::uint8_t> bytes,
            DecodeState& state)
{
    jpeg_progress_mgr progress{};
    progress.progress_monitor = LimitScans;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    info.mem->max_memory_to_use = kMaxWorkingMemory;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);

    state.problem = CheckPictureSize(info.image_width, info.image_height);
    if (!state.problem.empty()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    bool cmyk = false;
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        info.out_color_space = JCS_EXT_BGR;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        cmyk = true;
        break;
    default:
        state.problem = "unsupported colour space with " + std::to_string(info.num_components) +
                        " components";
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    state.picture = Picture(width, height, 24);
    if (cmyk)
        state.cmykRow.resize(static_cast<std::size_t>(width) * 4);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW row = cmyk ? state.cmykRow.data() : state.picture.row(y);
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            break;  // no more data even after libjpeg's padding; keep what we have
        if (cmyk)
            CmykToBgr(row, state.picture.row(y), width, info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

struct EncodeState {
    unsigned char* buffer = nullptr;  // malloc'ed by libjpeg
    unsigned long size = 0;
};

bool Encode(jpeg_compress_struct& info, ErrorManager& errors, const Picture& picture, int quality,
            EncodeState& state)
{
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &state.buffer, &state.size);
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    info.input_components = picture.bytesPerPixel();
    info.in_color_space = picture.bitsPerPixel() == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(picture.row(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::expected<Picture, std::string> DecodeJpeg(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return std::unexpected(std::string("JPEG: the file is empty"));
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    InstallErrorManager(errors);
    info.err = &errors.base;
    DecodeState state;
    if (!Decode(info, errors, bytes, state))
        return std::unexpected("JPEG: " + (state.problem.empty() ? std::string(errors.message)
                                                                  : state.problem));
    return std::move(state.picture);
}

std::expected<Picture, std::string> ReadJpegFile(const std::string& path)
{
    auto bytes = ReadFileBytes(path, std::size_t{256} << 20);
    if (!bytes)
        return std::unexpected("JPEG: " + bytes.error());
    return DecodeJpeg(*bytes);
}

std::expected<std::vector<std::uint8_t>, std::string> EncodeJpeg(const Picture& picture, int quality)
{
    if (picture.empty())
        return std::unexpected(std::string("JPEG: cannot encode an empty picture"));
    if (picture.width() > 65500 || picture.height() > 65500)
        return std::unexpected(std::string("JPEG: picture too large for a JPEG file"));
    jpeg_compress_struct info{};
    ErrorManager errors{};
    InstallErrorManager(errors);
    info.err = &errors.base;
    EncodeState state;
    const bool done = Encode(info, errors, picture, std::clamp(quality, 1, 100), state);
    std::vector<std::uint8_t> out;
    if (done)
        out.assign(state.buffer, state.buffer + state.size);
    std::free(state.buffer);
    if (!done)
        return std::unexpected("JPEG: " + std::string(errors.message));
    return out;
}

std::expected<void, std::string> WriteJpegFile(const std::string& path, const Picture& picture,
                                               int quality)
{
    auto bytes = EncodeJpeg(picture, quality);
    if (!bytes)
        return std::unexpected(bytes.error());
    return WriteFileAtomically(path, *bytes);
}

}  // namespace tesselino
