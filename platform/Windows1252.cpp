/*
 * Converts between Windows-1252 bytes and UTF-8 in both directions, one character at a time. From
 * 1252, each byte becomes a code point, through the table for 0x80..0x9F and unchanged elsewhere,
 * and is then encoded as UTF-8. Towards 1252, a strict decoder reads each UTF-8 sequence, and the
 * same table maps the code point back to a byte, with '?' for anything unmappable or malformed.
 */
#include "platform/Windows1252.h"

#include <cstdint>

namespace tesselino {

namespace {

// Code points of the bytes 0x80..0x9F; the rest of 1252 is Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CodePointOf(unsigned char byte)
{
    // Example: 0x80 gives U+20AC and 0x81 gives U+0081 from the table, while 0xE9 stays U+00E9.
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes are enough here because every code point CodePointOf gives is below U+10000;
        // U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char ByteFor(char32_t c)
{
    // ASCII and Latin-1 code points are their own byte, so only the rest need the table search,
    // which also finds U+0081 and the other undefined bytes' code points.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    // Code points 0x80..0x9F with no table entry, such as U+0080, and anything above U+00FF that
    // is not in the table come out as '?'.
    return '?';
}

// Decodes one UTF-8 sequence at text[pos] and advances pos; a malformed
// sequence gives no code point and advances by one byte.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& out)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length;
    char32_t c;
    char32_t min;
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, min = 0x10000;
    } else {
        ++pos;
        return false;
    }
    // A lead byte that promises more bytes than remain is malformed; skipping only one byte lets
    // decoding resume at the next.
    if (text.size() - pos < static_cast<std::size_t>(length)) {
        ++pos;
        return false;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Rejects overlong forms below min (C0 80 for U+0000), values past U+10FFFF and UTF-16
    // surrogate halves.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += length;
    out = c;
    return true;
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToWindows1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c;
        // Each malformed byte yields its own '?', since DecodeUtf8 then advances by exactly one.
        out += DecodeUtf8(text, pos, c) ? ByteFor(c) : '?';
    }
    return out;
}

}  // namespace tesselino
