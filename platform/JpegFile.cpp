#include "platform/JpegFile.h"

#include "platform/ExifOrientation.h"
#include "platform/FileBytes.h"
#include "platform/JpegCoefficientStore.h"
#include "platform/PictureAssembler.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace tesselino {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return; we
// jump back to the call that started the work. Only C objects and objects
// owned by our callers live across the jump.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    std::size_t inputBytes = 0;  // of the file being decoded, to say where an error struck
    std::int64_t offset = -1;    // where the reader stood at the fatal error
    int code = 0;                // libjpeg's message code of the fatal error
    bool endOfFile = false;      // the data ran out and libjpeg made up an end marker
    bool dataMissing = false;    // ... and then needed bits that were not there
};

constexpr int kMaxScans = 500;
constexpr long kMaxWorkingMemory = 512L << 20;

[[noreturn]] void ErrorExit(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    errors->code = info->err->msg_code;
    if (info->is_decompressor) {
        const auto* source = reinterpret_cast<j_decompress_ptr>(info)->src;
        if (source && source->bytes_in_buffer <= errors->inputBytes)
            errors->offset = static_cast<std::int64_t>(errors->inputBytes - source->bytes_in_buffer);
    }
    std::longjmp(errors->jump, 1);
}

// Warnings are not shown; libjpeg goes on. We only note a file that ends
// early: the memory source then makes up an end marker, and a decoder that
// still needs bits after it says so with "hit marker".
void NoteWarning(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (info->err->msg_code == JWRN_JPEG_EOF)
        errors->endOfFile = true;
    else if (info->err->msg_code == JWRN_HIT_MARKER && errors->endOfFile)
        errors->dataMissing = true;
    ++info->err->num_warnings;
}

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
    errors.base.emit_message = NoteWarning;
    errors.message[0] = '\0';
}

// What kind of failure libjpeg's fatal error is.
Problem::Kind KindOf(const ErrorManager& errors)
{
    switch (errors.code) {
    case JERR_BAD_PRECISION:
    case JERR_NOT_COMPILED:
    case JERR_SOF_UNSUPPORTED:
    case JERR_ARITH_NOTIMPL:
    case JERR_CONVERSION_NOTIMPL:
    case JERR_CCIR601_NOTIMPL: return Problem::Kind::Unsupported;
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE: return Problem::Kind::Failed;
    default: return errors.endOfFile ? Problem::Kind::Incomplete : Problem::Kind::InvalidInput;
    }
}

// Whether the file ended before its pixel data did. A file that lacks only
// its end marker is whole; a progressive file cut between two scans leaves
// coefficients without their last bits.
bool EndedEarly(const jpeg_decompress_struct& info, const ErrorManager& errors)
{
    if (!errors.endOfFile)
        return false;
    if (errors.dataMissing)
        return true;
    if (info.progressive_mode && info.coef_bits)
        for (int c = 0; c < info.num_components; ++c)
            for (int k = 0; k < DCTSIZE2; ++k)
                if (info.coef_bits[c][k] != 0)
                    return true;
    return false;
}

std::uint8_t Scale(unsigned a, unsigned b)
{
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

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
    PictureAssembler* assembler = nullptr;
    std::vector<std::uint8_t> row;
    std::vector<std::uint8_t> cmykRow;
    Problem problem;  // a refusal of ours, as opposed to libjpeg's message
    JpegCoefficientStore coefficients;
};

// The orientation tag of the first Exif block, 1 without one.
int OrientationOf(const jpeg_decompress_struct& info)
{
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && m->data_length > 6 && std::memcmp(m->data, "Exif\0", 6) == 0)
            return ExifOrientation({m->data, m->data_length});
    return 1;
}

// The largest DCT scaling (1/8, 1/4, 1/2) whose output still covers the
// target, so the box filter only does the last step.
int DctDenominator(const jpeg_decompress_struct& info, PictureSize target)
{
    for (int d : {8, 4, 2}) {
        const auto w = (std::int64_t(info.image_width) + d - 1) / d;
        const auto h = (std::int64_t(info.image_height) + d - 1) / d;
        if (w >= target.width && h >= target.height)
            return d;
    }
    return 1;
}

bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const std::uint8_t> bytes, DecodeState& state)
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
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);

    PictureAssembler& out = *state.assembler;
    if (auto begun = out.begin(static_cast<int>(info.image_width), static_cast<int>(info.image_height),
                               OrientationOf(info), true);
        !begun) {
        state.problem = begun.error();
        jpeg_destroy_decompress(&info);
        return false;
    }
    bool cmyk = false;
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB: info.out_color_space = JCS_EXT_BGR; break;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        cmyk = true;
        break;
    default:
        state.problem = {"unsupported colour space with " + std::to_string(info.num_components) + " components",
                         Problem::Kind::Unsupported};
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (info.jpeg_color_space != JCS_GRAYSCALE && !cmyk) {
        JOCTET* icc = nullptr;
        unsigned int iccLength = 0;
        if (jpeg_read_icc_profile(&info, &icc, &iccLength)) {
            out.setProfile({icc, iccLength});
            std::free(icc);
        }
    }
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(DctDenominator(info, out.storedTarget()));
    if (info.progressive_mode && info.scale_denom > 1) {
        // Smoothing would read coefficients the store does not keep; it only
        // helps files whose last scans are missing, which we refuse anyway.
        info.do_block_smoothing = FALSE;
        state.coefficients.install(info);
    }
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    out.decodeAt(width, static_cast<int>(info.output_height));
    state.row.resize(static_cast<std::size_t>(width) * 3);
    if (cmyk)
        state.cmykRow.resize(static_cast<std::size_t>(width) * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = cmyk ? state.cmykRow.data() : state.row.data();
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            break;
        if (cmyk)
            CmykToBgr(row, state.row.data(), width, info.saw_Adobe_marker);
        out.addRow(state.row.data());
    }
    jpeg_finish_decompress(&info);
    // A cut-off file would show libjpeg's grey where its data is missing.
    const bool incomplete = EndedEarly(info, errors) || info.output_scanline < info.output_height;
    jpeg_destroy_decompress(&info);
    if (incomplete) {
        state.problem = {"the file ends before its picture data does", Problem::Kind::Incomplete};
        return false;
    }
    return true;
}

struct EncodeState {
    unsigned char* buffer = nullptr;  // malloc'ed by libjpeg
    unsigned long size = 0;
};

bool Encode(jpeg_compress_struct& info, ErrorManager& errors, const Picture& picture, int quality, bool fullColour,
            bool progressive, EncodeState& state)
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
    if (fullColour)
        for (int c = 0; c < info.num_components; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&info);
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

Result<LoadedPicture> DecodeJpeg(std::span<const std::uint8_t> bytes, PictureFit fit)
{
    if (bytes.empty())
        return Fail("JPEG: the file is empty", Problem::Kind::Incomplete);
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    InstallErrorManager(errors);
    errors.inputBytes = bytes.size();
    info.err = &errors.base;
    PictureAssembler assembler(fit);
    assembler.shrinkOnWorkers();
    DecodeState state;
    state.assembler = &assembler;
    if (!Decode(info, errors, bytes, state)) {
        if (!state.problem.message.empty())
            return Fail(WithContext(state.problem, "JPEG"));
        Problem problem{"JPEG: " + std::string(errors.message), KindOf(errors)};
        if (problem.kind == Problem::Kind::InvalidInput)
            problem.offset = errors.offset;
        return Fail(std::move(problem));
    }
    return assembler.finish();
}

Result<std::vector<std::uint8_t>> EncodeJpeg(const Picture& picture, int quality, bool fullColour, bool progressive)
{
    if (picture.empty())
        return Fail("JPEG: cannot encode an empty picture", Problem::Kind::InvalidInput);
    if (picture.width() > 65500 || picture.height() > 65500)
        return Fail("JPEG: picture too large for a JPEG file", Problem::Kind::TooLarge);
    jpeg_compress_struct info{};
    ErrorManager errors{};
    InstallErrorManager(errors);
    info.err = &errors.base;
    EncodeState state;
    const bool done = Encode(info, errors, picture, std::clamp(quality, 1, 100), fullColour, progressive, state);
    std::vector<std::uint8_t> out;
    if (done)
        out.assign(state.buffer, state.buffer + state.size);
    std::free(state.buffer);
    if (!done)
        return Fail("JPEG: " + std::string(errors.message));
    return out;
}

Result<void> WriteJpegFile(const std::string& path, const Picture& picture, int quality, bool fullColour)
{
    const auto bytes = TRY(EncodeJpeg(picture, quality, fullColour));
    return WriteFileAtomically(path, bytes);
}

}  // namespace tesselino
