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

bool StaysInside(std::string_view relative)
{
    for (const std::string& part : PathComponents(relative)) {
        if (part == "..")
            return false;
    }
    return true;
}

bool IsPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), IsSeparator);
}

bool HasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

std::string VisibleText(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    if (suffix.size() > text.size())
        return false;
    return UpperAscii(text.substr(text.size() - suffix.size())) == UpperAscii(suffix);
}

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
