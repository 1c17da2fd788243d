/*
 * Decodes the first frame of a WebP file into a picture through PictureAssembler. The demuxer
 * finds the frame's bitstream and the EXIF and ICCP chunks. libwebp reads the header and decodes
 * into one BGRA buffer, scaling when the assembler's stored target differs from the picture's own
 * size. Each row is then flattened to BGR and handed to the assembler in order, and libwebp status
 * codes are mapped onto Problem kinds.
 */
#include "platform/WebpFile.h"

#include "platform/ExifOrientation.h"
#include "platform/PictureAssembler.h"

#include <memory>
#include <vector>

#include <webp/decode.h>
#include <webp/demux.h>

namespace tesselino {

namespace {

struct DemuxDeleter {
    void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};

std::span<const std::uint8_t> Chunk(WebPDemuxer* demux, const char* fourcc)
{
    WebPChunkIterator it{};
    // Asks for the first chunk with that tag; a missing chunk gives an empty span.
    if (!WebPDemuxGetChunk(demux, fourcc, 1, &it))
        return {};
    std::span<const std::uint8_t> bytes(it.chunk.bytes, it.chunk.size);
    WebPDemuxReleaseChunkIterator(&it);  // the bytes belong to the file, not the iterator
    return bytes;
}

Problem::Kind KindOf(VP8StatusCode status)
{
    switch (status) {
    case VP8_STATUS_NOT_ENOUGH_DATA: return Problem::Kind::Incomplete;
    case VP8_STATUS_UNSUPPORTED_FEATURE: return Problem::Kind::Unsupported;
    case VP8_STATUS_OUT_OF_MEMORY: return Problem::Kind::Failed;
    default: return Problem::Kind::InvalidInput;
    }
}

// Why the demuxer refused the file: cut off, or damaged.
Problem DemuxProblem(const WebPData& data)
{
    WebPDemuxState state = WEBP_DEMUX_PARSE_ERROR;
    // The partial demuxer tells a cut-off file, which parses cleanly up to its end, from one it
    // cannot parse at all.
    std::unique_ptr<WebPDemuxer, DemuxDeleter> partial(WebPDemuxPartial(&data, &state));
    if (partial && state != WEBP_DEMUX_PARSE_ERROR && state != WEBP_DEMUX_DONE)
        return {"WebP: the file ends before its picture does", Problem::Kind::Incomplete};
    return {"WebP: not a WebP file", Problem::Kind::InvalidInput};
}

}  // namespace

Result<LoadedPicture> DecodeWebp(std::span<const std::uint8_t> bytes, PictureFit fit)
{
    const WebPData data{bytes.data(), bytes.size()};
    std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemux(&data));
    if (!demux)
        return Fail(DemuxProblem(data));
    WebPIterator frame{};
    // Only frame 1 is decoded; later frames of an animation are not read.
    if (!WebPDemuxGetFrame(demux.get(), 1, &frame))
        return Fail("WebP: the file holds no picture", Problem::Kind::InvalidInput);
    const std::span<const std::uint8_t> bitstream(frame.fragment.bytes, frame.fragment.size);
    // The span points into the caller's bytes, so it stays valid after the iterator is released.
    WebPDemuxReleaseIterator(&frame);

    WebPDecoderConfig config;
    // This call checks the library's ABI version against the header the code was built with.
    if (!WebPInitDecoderConfig(&config))
        return Fail("WebP: the library does not match its header");
    if (const VP8StatusCode status = WebPGetFeatures(bitstream.data(), bitstream.size(), &config.input);
        status != VP8_STATUS_OK)
        return Fail("WebP: damaged picture header", KindOf(status));
    const WebPBitstreamFeatures& features = config.input;
    PictureAssembler out(fit);
    const int orientation = ExifOrientation(Chunk(demux.get(), "EXIF"));
    // A lossy picture is decoded a few rows at a time; a lossless one is held
    // whole by libwebp (4 bytes a pixel), so it keeps to the pixel limit.
    const bool lossless = features.format == 2;
    TRY(WithContext(out.begin(features.width, features.height, orientation, !lossless), "WebP"));
    out.setProfile(Chunk(demux.get(), "ICCP"));

    // A picture larger than the box comes out of libwebp's own area-averaging
    // scaler at the target size, so only that much is ever held.
    const PictureSize target = out.storedTarget();
    if (target != PictureSize{features.width, features.height}) {
        config.options.use_scaling = 1;
        config.options.scaled_width = target.width;
        config.options.scaled_height = target.height;
        out.decodeAt(target.width, target.height);
    }
    const int width = target.width, height = target.height;
    // One buffer at the target size: 800 by 600 gives 1,920,000 bytes with a stride of 3200.
    // libwebp writes into it directly because the memory is marked external.
    std::vector<std::uint8_t> bgra(std::size_t(width) * height * 4);
    config.output.colorspace = MODE_BGRA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = bgra.data();
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = bgra.size();
    const VP8StatusCode status = WebPDecode(bitstream.data(), bitstream.size(), &config);
    // Frees only what libwebp allocated itself; bgra stays owned here.
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
        return Fail("WebP: damaged picture data (status " + std::to_string(int(status)) + ")", KindOf(status));
    std::vector<std::uint8_t> bgr(std::size_t(width) * 3);
    // Rows go to the assembler from top to bottom, each through the same buffer of three bytes a
    // pixel.
    for (int y = 0; y < height; ++y) {
        CompositeOverWhite(bgra.data() + std::size_t(y) * width * 4, bgr.data(), width, true);
        out.addRow(bgr.data());
    }
    return out.finish();
}

}  // namespace tesselino
