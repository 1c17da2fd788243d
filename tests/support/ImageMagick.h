/*
 * Builds test pictures by running ImageMagick's convert and identify as child processes through
 * fork and exec, without a shell. It also splices an Exif block holding an orientation into JPEG,
 * PNG or WebP files. AddExifOrientation reads the whole file, picks a splicer by extension, and
 * writes the file back only when the splice worked. Every splicer embeds the same little-endian
 * TIFF block from Tiff; the WebP one also needs the picture's size, which SizeOf asks of identify.
 */
#pragma once
// Test pictures made by ImageMagick's "convert", run without a shell, and
// Exif orientation tags put into the files it writes (it writes none itself).
#include "support/FileContents.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tesselino::testing {

namespace imagemagick_detail {

inline void Put32Le(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (8 * i));
}

inline void Append32Be(Bytes& b, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

// Little-endian TIFF with one entry: the orientation.
inline Bytes Tiff(int orientation)
{
    return {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, std::uint8_t(orientation),
            0,   0,   0,  0, 0, 0, 0};
}

// Bitwise CRC-32 in the form PNG chunks carry, with the polynomial in reflected form.
inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

inline bool JpegWithExif(Bytes& file, int orientation)
{
    // Only a file starting with the JPEG start-of-image marker is touched; the APP1 segment goes
    // straight after that marker.
    if (file.size() < 2 || file[0] != 0xFF || file[1] != 0xD8)
        return false;
    Bytes segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    const Bytes tiff = Tiff(orientation);
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // The length counts its own two bytes but not the marker: 10 header bytes plus the 26-byte
    // TIFF make 36, stored big-endian as 34.
    const std::size_t length = segment.size() - 2;
    segment[2] = std::uint8_t(length >> 8), segment[3] = std::uint8_t(length);
    file.insert(file.begin() + 2, segment.begin(), segment.end());
    return true;
}

inline bool PngWithExif(Bytes& file, int orientation)
{
    // 8 signature bytes plus IHDR's length, type, 13 data bytes and CRC, so the eXIf chunk lands
    // right after IHDR.
    constexpr std::size_t kAfterHeader = 8 + 25;  // signature, IHDR chunk
    if (file.size() < kAfterHeader)
        return false;
    const Bytes tiff = Tiff(orientation);
    Bytes chunk;
    Append32Be(chunk, static_cast<std::uint32_t>(tiff.size()));
    chunk.insert(chunk.end(), {'e', 'X', 'I', 'f'});
    chunk.insert(chunk.end(), tiff.begin(), tiff.end());
    // The CRC covers type and data but not the leading length field, hence the 4 skipped bytes.
    Append32Be(chunk, Crc32(chunk.data() + 4, chunk.size() - 4));
    file.insert(file.begin() + kAfterHeader, chunk.begin(), chunk.end());
    return true;
}

// A simple WebP (one VP8 or VP8L chunk) becomes an extended one with an EXIF
// chunk after the picture.
inline bool WebpWithExif(Bytes& file, int orientation, int width, int height)
{
    // A file already in extended form is refused, as is one too short for the RIFF header and the
    // first chunk header.
    if (file.size() < 20 || std::memcmp(file.data() + 12, "VP8X", 4) == 0)
        return false;
    Bytes out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'X', 10, 0, 0, 0};
    // VP8X stores canvas width and height minus one, three little-endian bytes each.
    const std::uint32_t w = width - 1, h = height - 1;
    out.insert(out.end(), {0x08, 0, 0, 0, std::uint8_t(w), std::uint8_t(w >> 8), std::uint8_t(w >> 16), std::uint8_t(h),
                           std::uint8_t(h >> 8), std::uint8_t(h >> 16)});
    // Everything from offset 12 on is the original picture chunk, kept unchanged.
    out.insert(out.end(), file.begin() + 12, file.end());
    const Bytes tiff = Tiff(orientation);
    out.insert(out.end(), {'E', 'X', 'I', 'F', 0, 0, 0, 0});
    // The chunk size is filled in after its header is appended; the RIFF total, set last, counts
    // every byte after the first 8.
    Put32Le(out, out.size() - 4, static_cast<std::uint32_t>(tiff.size()));
    out.insert(out.end(), tiff.begin(), tiff.end());
    // RIFF chunks must end on an even offset.
    if (out.size() % 2)
        out.push_back(0);
    Put32Le(out, 4, static_cast<std::uint32_t>(out.size() - 8));
    file = std::move(out);
    return true;
}

// Width and height from ImageMagick's identify.
inline bool SizeOf(const std::string& path, int& width, int& height)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const pid_t pid = ::fork();
    // The child sends its standard output into the pipe; the parent closes the write end so read
    // sees the end once identify exits.
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::execlp("identify", "identify", "-format", "%w %h", path.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(fds[1]);
    char text[64] = {};
    // A single read of at most 63 bytes; the zeroed buffer keeps the text terminated for sscanf.
    const ssize_t n = ::read(fds[0], text, sizeof text - 1);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return n > 0 && std::sscanf(text, "%d %d", &width, &height) == 2;
}

}  // namespace imagemagick_detail

// Runs convert with these arguments; true when it succeeded.
inline bool Convert(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    std::string name = "convert";
    argv.push_back(name.data());
    // execvp wants writable strings, so argv points into copies of the arguments and ends with
    // nullptr.
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        ::execvp("convert", argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Adds Exif data holding this orientation to a JPEG, PNG or WebP file.
inline bool AddExifOrientation(const std::string& path, int orientation)
{
    using namespace imagemagick_detail;
    Bytes file = ReadAll(path);
    const std::string ext = path.substr(path.rfind('.') + 1);
    bool done = false;
    if (ext == "jpg")
        done = JpegWithExif(file, orientation);
    else if (ext == "png")
        done = PngWithExif(file, orientation);
    else if (ext == "webp") {
        int width = 0, height = 0;
        done = SizeOf(path, width, height) && WebpWithExif(file, orientation, width, height);
    }
    if (!done)
        return false;
    WriteAll(path, file);
    return true;
}

}  // namespace tesselino::testing
