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
    if (!WebPDemuxGetChunk(demux, fourcc, 1, &it))
        return {};
    std::span<const std::uint8_t> bytes(it.chunk.bytes, it.chunk.size);
    WebPDemuxReleaseChunkIterator(&it);  // the bytes belong to the file, not the iterator
    return bytes;
}

}  // namespace

Result<LoadedPicture> DecodeWebp(std::span<const std::uint8_t> bytes, PictureFit fit)
{
    const WebPData data{bytes.data(), bytes.size()};
    std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemux(&data));
    if (!demux)
        return Fail("WebP: not a complete WebP file", Problem::Kind::InvalidInput);
    WebPIterator frame{};
    if (!WebPDemuxGetFrame(demux.get(), 1, &frame))
        return Fail("WebP: the file holds no picture", Problem::Kind::InvalidInput);
    const std::span<const std::uint8_t> bitstream(frame.fragment.bytes, frame.fragment.size);
    WebPDemuxReleaseIterator(&frame);

    WebPBitstreamFeatures features{};
    if (WebPGetFeatures(bitstream.data(), bitstream.size(), &features) != VP8_STATUS_OK)
        return Fail("WebP: damaged picture header", Problem::Kind::InvalidInput);
    PictureAssembler out(fit);
    const int orientation = ExifOrientation(Chunk(demux.get(), "EXIF"));
    TRY(WithContext(out.begin(features.width, features.height, orientation, false), "WebP"));

    out.setProfile(Chunk(demux.get(), "ICCP"));

    const int width = features.width, height = features.height;
    std::vector<std::uint8_t> bgra(std::size_t(width) * height * 4);
    if (!WebPDecodeBGRAInto(bitstream.data(), bitstream.size(), bgra.data(), bgra.size(), width * 4))
        return Fail("WebP: damaged picture data", Problem::Kind::InvalidInput);
    std::vector<std::uint8_t> bgr(std::size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        CompositeOverWhite(bgra.data() + std::size_t(y) * width * 4, bgr.data(), width, true);
        out.addRow(bgr.data());
    }
    return out.finish();
}

}  // namespace tesselino
