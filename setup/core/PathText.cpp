/*
 * Small text helpers for paths and names in packages, treating '/' and '\' alike as separators.
 * NormalPath splits on them, drops "." and empty parts and refuses "..", and StaysInside builds on
 * it. ControlLength finds C0, DEL and UTF-8-encoded C1 control characters for HasControlCharacter
 * and VisibleText, which escapes them for messages. Case handling is ASCII only.
 */
#include "setup/core/PathText.h"

#include <algorithm>

namespace tesselino::setup {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string WithSlashes(std::string_view text)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string TrimSeparators(std::string_view text)
{
    while (!text.empty() && IsSeparator(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSeparator(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string TrimSubfolder(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    while (!text.empty() && IsSeparator(text.front()))
        text.remove_prefix(1);
    return std::string(text);
}

std::string WithTrailingSlash(std::string_view text)
{
    std::string out(text);
    if (out.empty() || !IsSeparator(out.back()))
        out += '/';
    return out;
}

// Runs of separators give no empty parts: "a//b\" gives {"a", "b"}.
std::vector<std::string> PathComponents(std::string_view text)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (IsSeparator(c)) {
            if (!current.empty())
                parts.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parts.push_back(std::move(current));
    return parts;
}

// Example: "./a//b/" becomes "a/b/"; a leading separator is kept as one '/', and any ".." fails,
// even in "a/../b".
Result<std::string> NormalPath(std::string_view text)
{
    std::string out;
    if (!text.empty() && IsSeparator(text.front()))
        out += '/';
    for (const std::string& part : PathComponents(text)) {
        if (part == "..")
            return Fail("path \"" + VisibleText(text) + "\" climbs out with \"..\"", Problem::Kind::InvalidInput);
        if (part == ".")
            continue;
        if (!out.empty() && out.back() != '/')
            out += '/';
        out += part;
    }
    if (!text.empty() && IsSeparator(text.back()) && (out.empty() || out.back() != '/'))
        out += '/';
    return out;
}

bool StaysInside(std::string_view relative)
{
    return NormalPath(relative).has_value();
}

// Refuses empty names, "." and "..", and anything holding either separator.
bool IsPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), IsSeparator);
}

namespace {

// The length of the control character at text[at] (1, or 2 for a C1 one in
// UTF-8), or 0 when there is none.
std::size_t ControlLength(std::string_view text, std::size_t at)
{
    // Works on bytes, so other UTF-8 multibyte characters are never flagged; only 0xC2 followed by
    // 0x80 to 0x9F counts as C1.
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F)
        return 1;
    if (byte == 0xC2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if (next >= 0x80 && next <= 0x9F)
            return 2;
    }
    return 0;
}

}  // namespace

bool HasControlCharacter(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (ControlLength(text, at) > 0)
            return true;
    }
    return false;
}

std::string VisibleText(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t length = ControlLength(text, at);
        if (length == 0) {
            out += text[at];
            continue;
        }
        // The escaped byte is the last of the sequence: a tab gives \x09, the C1 pair C2 85 gives
        // \x85, and the loop then skips the pair's second byte.
        const auto byte = static_cast<unsigned char>(text[at + length - 1]);
        out += "\\x";
        out += digits[byte >> 4];
        out += digits[byte & 15];
        at += length - 1;
    }
    return out;
}

// Only the tail of text is compared, so "SETUP.MVS" matches ".mvs".
bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    if (suffix.size() > text.size())
        return false;
    return UpperAscii(text.substr(text.size() - suffix.size())) == UpperAscii(suffix);
}

// Bytes outside a to z, including Windows-1252 or UTF-8 letters, stay unchanged.
std::string UpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace tesselino::setup
