#pragma once
// JPEG files straight from libjpeg, for feeding the decoder what our own
// encoder never writes: grey, CMYK, progressive, chosen sampling.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

namespace tesselino::testing {

struct TestJpegLayout {
    J_COLOR_SPACE space = JCS_RGB;  // of the rows handed in
    int components = 3;
    int quality = 95;
    bool progressive = false;
    // For colour: luma sampled 2 x 2 (4:2:0) or 1 x 1 (4:4:4); none: libjpeg's default.
    std::optional<bool> subsampled;
};

// row(y) gives width * components bytes of row y.
inline std::vector<std::uint8_t> EncodeTestJpeg(int width, int height, const TestJpegLayout& layout,
                                                const std::function<const std::uint8_t*(int y)>& row)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = layout.components;
    info.in_color_space = layout.space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, layout.quality, TRUE);
    if (layout.subsampled)
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = *layout.subsampled ? 2 : 1;
    if (layout.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = const_cast<std::uint8_t*>(row(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

}  // namespace tesselino::testing
