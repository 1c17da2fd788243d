#include "platform/BitmapFile.h"

#include "platform/BitmapHeaders.h"
#include "platform/FileBytes.h"
#include "platform/PictureAssembler.h"
#include "platform/PictureLimits.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace tesselino {

namespace {

using Bytes = std::span<const std::uint8_t>;

template <typename T>
T ReadStruct(Bytes bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

std::unexpected<Problem> Failure(const std::string& what, Problem::Kind kind = Problem::Kind::InvalidInput)
{
    return Fail("bitmap: " + what, kind);
}

// One colour channel described by a bit mask over the pixel word.
struct Channel {
    int shift = 0;
    int bits = 0;
    std::uint32_t mask = 0;

    std::uint8_t extract(std::uint32_t word) const
    {
        const std::uint32_t v = (word & mask) >> shift;
        if (bits >= 8)
            return static_cast<std::uint8_t>(v >> (bits - 8));
        if (bits == 0)
            return 0;
        const std::uint32_t max = (1u << bits) - 1;
        return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
    }
};

Result<Channel> MakeChannel(std::uint32_t mask, const char* name)
{
    Channel c;
    c.mask = mask;
    if (mask == 0)
        return c;  // that colour is simply absent
    c.shift = std::countr_zero(mask);
    c.bits = std::popcount(mask);
    if (std::countr_one(mask >> c.shift) != c.bits)
        return Failure(std::string(name) + " colour mask is not one run of bits");
    return c;
}

struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    std::size_t stride = 0;
    std::size_t pixelOffset = 0;
    std::array<std::uint32_t, 3> masks{};  // red, green, blue
    std::vector<std::uint32_t> palette;    // 0x00RRGGBB
    bool runLength = false;                // RLE8 or RLE4 by bitCount
    std::array<Channel, 3> channels{};     // red, green, blue, from the masks
};

bool IsStandard32(const Layout& l)
{
    return l.masks[0] == 0x00FF0000 && l.masks[1] == 0x0000FF00 && l.masks[2] == 0x000000FF;
}

Result<std::array<Channel, 3>> MakeChannels(const Layout& l)
{
    std::array<Channel, 3> channels;
    if (l.bitCount != 16 && l.bitCount != 32)
        return channels;
    const char* names[] = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
        channels[i] = TRY(MakeChannel(l.masks[i], names[i]));
    }
    return channels;
}

// streamed: the rows go to the scaler one by one, so only the side limit
// applies; a whole picture must also keep to the pixel limit.
Result<Layout> ReadLayout(Bytes bytes, bool streamed)
{
    const std::size_t size = bytes.size();
    if (size < sizeof(BitmapFileHeader))
        return Failure("file ends inside its file header", Problem::Kind::Incomplete);
    const auto file = ReadStruct<BitmapFileHeader>(bytes, 0);
    if (file.type != kBitmapType)
        return Failure("not a bitmap file (no \"BM\" signature)");
    if (size < sizeof(BitmapFileHeader) + 4)
        return Failure("file ends before its info header", Problem::Kind::Incomplete);
    const auto headerSize = ReadStruct<std::uint32_t>(bytes, sizeof(BitmapFileHeader));
    if (headerSize == 12)
        return Failure("bitmaps with the old 12-byte header are not supported", Problem::Kind::Unsupported);
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        return Failure("unknown info header size " + std::to_string(headerSize));
    const std::size_t headerEnd = sizeof(BitmapFileHeader) + headerSize;
    if (size < headerEnd)
        return Failure("file ends inside its info header", Problem::Kind::Incomplete);
    const auto info = ReadStruct<BitmapInfoHeader>(bytes, sizeof(BitmapFileHeader));

    Layout l;
    if (info.width < 0)
        return Failure("negative width " + std::to_string(info.width));
    if (info.height == std::numeric_limits<std::int32_t>::min())
        return Failure("invalid height " + std::to_string(info.height));
    l.topDown = info.height < 0;
    const std::int64_t width = info.width;
    const std::int64_t height = l.topDown ? -std::int64_t{info.height} : info.height;
    TRY(streamed ? CheckPictureSides(width, height) : CheckPictureSize(width, height));
    l.width = static_cast<int>(width);
    l.height = static_cast<int>(height);

    l.bitCount = info.bitCount;
    switch (l.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default:
        return Failure(std::to_string(l.bitCount) + " bits per pixel are not supported", Problem::Kind::Unsupported);
    }

    std::size_t paletteStart = headerEnd;
    switch (info.compression) {
    case kBitmapRgb:
        if (l.bitCount == 16)
            l.masks = {0x7C00, 0x03E0, 0x001F};
        else if (l.bitCount == 32)
            l.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
        break;
    case kBitmapBitFields:
        if (l.bitCount != 16 && l.bitCount != 32)
            return Failure("colour masks with " + std::to_string(l.bitCount) + " bits per pixel");
        if (headerSize == 40) {
            // The masks follow the 40-byte header.
            paletteStart += sizeof(BitmapColourMasks);
            if (size < paletteStart)
                return Failure("file ends inside its colour masks", Problem::Kind::Incomplete);
        }
        {
            const auto m = ReadStruct<BitmapColourMasks>(bytes, sizeof(BitmapFileHeader) + 40);
            l.masks = {m.red, m.green, m.blue};
        }
        break;
    case kBitmapRle8:
    case kBitmapRle4:
        if (l.bitCount != (info.compression == kBitmapRle8 ? 8 : 4))
            return Failure("run-length compression " + std::to_string(info.compression) + " with " +
                           std::to_string(l.bitCount) + " bits per pixel");
        if (l.topDown)
            return Failure("run-length compressed bitmaps cannot run top-down");
        l.runLength = true;
        break;
    default:
        return Failure("compression " + std::to_string(info.compression) + " is not supported",
                       Problem::Kind::Unsupported);
    }

    l.pixelOffset = file.pixelOffset;
    if (l.pixelOffset < paletteStart)
        return Failure("pixel data offset " + std::to_string(l.pixelOffset) + " points into the headers");
    if (l.pixelOffset > size)
        return Failure("pixel data offset " + std::to_string(l.pixelOffset) + " lies beyond the end of the file (" +
                           std::to_string(size) + " bytes)",
                       Problem::Kind::Incomplete);

    if (l.bitCount <= 8) {
        const std::uint32_t maxEntries = 1u << l.bitCount;
        if (info.coloursUsed > maxEntries)
            return Failure("palette of " + std::to_string(info.coloursUsed) + " colours is too large for " +
                           std::to_string(l.bitCount) + " bits per pixel");
        std::size_t entries = info.coloursUsed != 0 ? info.coloursUsed : maxEntries;
        // Some writers leave out unused entries without saying so; the pixel
        // data offset then tells how many there really are.
        entries = std::min(entries, (l.pixelOffset - paletteStart) / 4);
        if (entries == 0)
            return Failure("no room for a palette before the pixel data");
        l.palette.resize(entries);
        for (std::size_t i = 0; i < entries; ++i)
            l.palette[i] = ReadStruct<std::uint32_t>(bytes, paletteStart + 4 * i) & 0x00FFFFFF;
    }

    if (l.runLength)
        return l;  // the runs are checked as they are decoded
    l.stride = (static_cast<std::size_t>(l.width) * l.bitCount + 31) / 32 * 4;
    const std::size_t needed = l.stride * static_cast<std::size_t>(l.height);
    if (size - l.pixelOffset < needed)
        return Failure("file ends inside its pixel data (" + std::to_string(needed) + " bytes needed, " +
                           std::to_string(size - l.pixelOffset) + " present)",
                       Problem::Kind::Incomplete);
    l.channels = TRY(MakeChannels(l));
    return l;
}

void SetBgr(std::uint8_t* out, std::uint32_t rgb)
{
    out[0] = rgb & 0xFF;
    out[1] = (rgb >> 8) & 0xFF;
    out[2] = (rgb >> 16) & 0xFF;
}

void DecodePaletteRow(const Layout& l, const std::uint8_t* in, std::uint8_t* out)
{
    const int perByte = 8 / l.bitCount;
    const unsigned valueMask = (1u << l.bitCount) - 1;
    for (int x = 0; x < l.width; ++x) {
        const int shift = 8 - l.bitCount * (x % perByte + 1);
        const unsigned index = (in[x / perByte] >> shift) & valueMask;
        SetBgr(out + 3 * x, index < l.palette.size() ? l.palette[index] : 0);
    }
}

void DecodeMaskedRow(const Layout& l, const std::uint8_t* in, std::uint8_t* out, int outBytes)
{
    const std::array<Channel, 3>& c = l.channels;
    const int inBytes = l.bitCount / 8;
    for (int x = 0; x < l.width; ++x) {
        std::uint32_t word = in[0] | (in[1] << 8);
        if (inBytes == 4)
            word |= (std::uint32_t{in[2]} << 16) | (std::uint32_t{in[3]} << 24);
        out[0] = c[2].extract(word);
        out[1] = c[1].extract(word);
        out[2] = c[0].extract(word);
        if (outBytes == 4)
            out[3] = 0;
        in += inBytes;
        out += outBytes;
    }
}

// One uncompressed row of the file into blue, green, red (and a cleared
// fourth byte when outBytes is 4).
void DecodeRow(const Layout& l, const std::uint8_t* in, std::uint8_t* out, int outBytes)
{
    if (l.bitCount <= 8) {
        DecodePaletteRow(l, in, out);
    } else if (l.bitCount == 24) {
        std::memcpy(out, in, static_cast<std::size_t>(l.width) * 3);
    } else if (l.bitCount == 32 && IsStandard32(l) && outBytes == 4) {
        std::memcpy(out, in, static_cast<std::size_t>(l.width) * 4);
        for (int x = 0; x < l.width; ++x)
            out[4 * x + 3] = 0;
    } else {
        DecodeMaskedRow(l, in, out, outBytes);
    }
}

// Run-length data: pairs of (count, index) runs, and escapes after a zero:
// 0 ends the row, 1 ends the picture, 2 moves right and up by the next two
// bytes, 3 and more give that many literal indexes (padded to whole 16-bit
// words). Rows go bottom-up; pixels no run reaches keep palette entry 0.
// Every run and move is checked against the row and the picture.
//
// The rows come out one at a time in file order (bottom-up), and rows no run
// reaches come out as one block: a file may declare a huge picture and fill
// only a corner of it, and that must cost no more than its data.
class RunLengthRows {
public:
    // data starts at byte `offset` of the file, which errors name.
    RunLengthRows(const Layout& l, Bytes data, std::size_t offset) : l_(l), data_(data), offset_(offset)
    {
        const std::uint32_t rgb = colour(0);
        background_.resize(static_cast<std::size_t>(l.width) * 3);
        for (int x = 0; x < l.width; ++x)
            SetBgr(background_.data() + 3 * x, rgb);
    }

    // Writes the next row (24 bits) and tells how many rows from it on look
    // the same: more than one only for rows no run reaches.
    Result<int> next(std::uint8_t* out)
    {
        if (!background_.empty())
            std::memcpy(out, background_.data(), background_.size());
        if (done_ || row_ < y_) {
            const std::int64_t until = done_ ? l_.height : std::min<std::int64_t>(y_, l_.height);
            const int count = static_cast<int>(until - row_);
            row_ += count;
            return count;
        }
        while (!done_ && y_ == row_)
            TRY(step(out));
        ++row_;
        return 1;
    }

    // After the last row: whatever data follows must still be sound.
    Result<void> finish()
    {
        while (!done_)
            TRY(step(nullptr));
        return {};
    }

private:
    std::uint32_t colour(unsigned index) const { return index < l_.palette.size() ? l_.palette[index] : 0u; }

    std::string position() const { return " at pixel " + std::to_string(x_) + ", row " + std::to_string(y_); }

    // Damage at the run that starts at data byte `at`.
    std::unexpected<Problem> damaged(const std::string& what, std::size_t at) const
    {
        Problem problem{"bitmap: " + what, Problem::Kind::InvalidInput};
        problem.offset = static_cast<std::int64_t>(offset_ + at);
        return std::unexpected(std::move(problem));
    }

    // One run, literal or escape; pixels go to out, the row y_ (none when null).
    Result<void> step(std::uint8_t* out)
    {
        if (at_ + 2 > data_.size()) {
            // No end mark: whole when the data reached past the last row,
            // cut off when rows are still missing.
            done_ = true;
            if (y_ < l_.height - 1 || (y_ == l_.height - 1 && x_ < l_.width))
                return Failure("run-length data ends in row " + std::to_string(y_) + " of " + std::to_string(l_.height),
                               Problem::Kind::Incomplete);
            return {};
        }
        const std::size_t run = at_;
        const bool four = l_.bitCount == 4;
        auto put = [&](unsigned index) {
            if (out)
                SetBgr(out + 3 * x_, colour(index));
            ++x_;
        };
        const unsigned count = data_[at_], value = data_[at_ + 1];
        at_ += 2;
        if (count > 0) {
            if (y_ >= l_.height || x_ + count > l_.width)
                return damaged("run of " + std::to_string(count) + " pixels" + position() +
                                   " passes the edge of the picture",
                               run);
            for (unsigned i = 0; i < count; ++i)
                put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
            return {};
        }
        if (value == 0) {
            x_ = 0, ++y_;
        } else if (value == 1) {
            done_ = true;
        } else if (value == 2) {
            if (at_ + 2 > data_.size())
                return Failure("run-length data ends inside a move", Problem::Kind::Incomplete);
            x_ += data_[at_], y_ += data_[at_ + 1];
            at_ += 2;
            if (x_ > l_.width || y_ > l_.height || (y_ == l_.height && x_ > 0))
                return damaged("move" + position() + " leaves the picture", run);
        } else {
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            const std::size_t padded = (bytes + 1) / 2 * 2;
            if (at_ + bytes > data_.size())
                return Failure("run-length data ends inside " + std::to_string(value) + " literal pixels",
                               Problem::Kind::Incomplete);
            if (y_ >= l_.height || x_ + value > l_.width)
                return damaged(std::to_string(value) + " literal pixels" + position() + " pass the edge of the picture",
                               run);
            const std::uint8_t* literal = data_.data() + at_;
            for (unsigned i = 0; i < value; ++i)
                put(four ? (i % 2 ? literal[i / 2] & 0x0F : literal[i / 2] >> 4) : literal[i]);
            at_ += std::min(padded, data_.size() - at_);
        }
        return {};
    }

    const Layout& l_;
    Bytes data_;
    std::size_t offset_;
    std::vector<std::uint8_t> background_;
    std::size_t at_ = 0;
    std::int64_t x_ = 0, y_ = 0;  // where the data stands; y counts from the bottom row
    int row_ = 0;                 // the next row to hand out, from the bottom
    bool done_ = false;
};

}  // namespace

Result<Picture> ReadBitmap(Bytes bytes)
{
    const Layout l = TRY(ReadLayout(bytes, false));
    Picture picture(l.width, l.height, l.bitCount == 32 && !l.runLength ? 32 : 24);
    if (l.runLength) {
        // Even an empty picture has its data checked.
        RunLengthRows rows(l, bytes.subspan(l.pixelOffset), l.pixelOffset);
        for (int r = 0; r < l.height;) {
            std::uint8_t* first = picture.row(l.height - 1 - r);
            const int same = TRY(rows.next(first));
            for (int k = 1; k < same && l.width > 0; ++k)
                std::memcpy(picture.row(l.height - 1 - r - k), first, std::size_t(l.width) * 3);
            r += same;
        }
        TRY(rows.finish());
        return picture;
    }
    if (picture.empty())
        return picture;
    const std::uint8_t* pixels = bytes.data() + l.pixelOffset;
    for (int r = 0; r < l.height; ++r)
        DecodeRow(l, pixels + r * l.stride, picture.row(l.topDown ? r : l.height - 1 - r), picture.bytesPerPixel());
    return picture;
}

Result<LoadedPicture> DecodeBitmap(Bytes bytes, PictureFit fit)
{
    const Layout l = TRY(ReadLayout(bytes, true));
    // Rows go to the scaler in file order; a bottom-up file is a picture
    // mirrored top to bottom, which the assembler turns back at the end.
    PictureAssembler out(fit);
    TRY(out.begin(l.width, l.height, l.topDown ? 1 : 4, true));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(l.width) * 3);
    if (l.runLength) {
        RunLengthRows rows(l, bytes.subspan(l.pixelOffset), l.pixelOffset);
        for (int r = 0; r < l.height;) {
            const int same = TRY(rows.next(row.data()));
            out.addRows(row.data(), same);
            r += same;
        }
        TRY(rows.finish());
        return out.finish();
    }
    const std::uint8_t* pixels = bytes.data() + l.pixelOffset;
    for (int r = 0; r < l.height; ++r) {
        const std::uint8_t* in = pixels + r * l.stride;
        if (l.bitCount == 24) {
            out.addRow(in);  // already blue, green, red
            continue;
        }
        DecodeRow(l, in, row.data(), 3);
        out.addRow(row.data());
    }
    return out.finish();
}

Result<Picture> ReadBitmapFile(const std::string& path)
{
    // Nothing we accept can be larger than the biggest picture at 32 bits
    // plus headers and a palette; refuse bigger files before reading them.
    constexpr std::size_t kMaxFileBytes = kMaxPicturePixels * 4 + (std::size_t{1} << 20);
    const auto bytes = TRY(WithContext(ReadFileBytes(path, kMaxFileBytes), "bitmap"));
    return ReadBitmap(bytes);
}

std::vector<std::uint8_t> WriteBitmap(const Picture& picture, int bitsPerPixel)
{
    const int bits = bitsPerPixel == 32 ? 32 : 24;
    const int outBytes = bits / 8;
    const int width = picture.width();
    const int height = picture.height();
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    const std::size_t imageSize = stride * static_cast<std::size_t>(height);
    constexpr std::size_t kHeaders = sizeof(BitmapFileHeader) + sizeof(BitmapInfoHeader);

    BitmapFileHeader file{};
    file.type = kBitmapType;
    file.fileSize = static_cast<std::uint32_t>(kHeaders + imageSize);
    file.pixelOffset = kHeaders;
    BitmapInfoHeader info{};
    info.headerSize = sizeof(BitmapInfoHeader);
    info.width = width;
    info.height = height;
    info.planes = 1;
    info.bitCount = static_cast<std::uint16_t>(bits);
    info.compression = kBitmapRgb;
    info.imageSize = static_cast<std::uint32_t>(imageSize);

    std::vector<std::uint8_t> out(kHeaders + imageSize, 0);
    std::memcpy(out.data(), &file, sizeof file);
    std::memcpy(out.data() + sizeof file, &info, sizeof info);
    const int inBytes = picture.bytesPerPixel();
    for (int r = 0; r < height && width > 0; ++r) {
        const std::uint8_t* in = picture.row(height - 1 - r);
        std::uint8_t* o = out.data() + kHeaders + r * stride;
        if (inBytes == 3 && outBytes == 3) {
            std::memcpy(o, in, static_cast<std::size_t>(width) * 3);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            o[0] = in[0];
            o[1] = in[1];
            o[2] = in[2];
            if (outBytes == 4)
                o[3] = 0;
            in += inBytes;
            o += outBytes;
        }
    }
    return out;
}

Result<void> WriteBitmapFile(const std::string& path, const Picture& picture, int bitsPerPixel)
{
    return WriteFileAtomically(path, WriteBitmap(picture, bitsPerPixel));
}

}  // namespace tesselino
