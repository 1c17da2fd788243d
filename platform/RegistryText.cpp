/*
 * Turns a key file's text into a list of lines, each either a parsed "Name"="Value" pair or the
 * raw text of the line, and turns that list back into text. parse splits on '\n' and tries
 * ParseLine on each line. format re-escapes values through AppendQuoted, writes raw lines as they
 * were, and ends every line with '\n'. The lookup and change methods all work on that one list, so
 * comments and malformed lines keep their place when the file is rewritten.
 */
#include "platform/RegistryText.h"

#include <algorithm>

namespace tesselino {

namespace {

// Reads a quoted string at text[pos]; pos ends after the closing quote.
std::optional<std::string> ReadQuoted(std::string_view text, std::size_t& pos)
{
    // Fails unless pos is on an opening quote. An unknown escape such as \t, a backslash at the
    // very end, or a missing closing quote also gives nullopt, so the whole line is kept raw. For
    // "a\"b" the result is a"b, with pos just past the last quote.
    if (pos >= text.size() || text[pos] != '"')
        return std::nullopt;
    std::string out;
    for (++pos; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos == text.size())
            return std::nullopt;
        switch (text[pos]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<RegistryValue> ParseLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);  // a file edited with Windows line ends
    std::size_t pos = 0;
    auto name = ReadQuoted(line, pos);
    // The '=' must follow the name directly and the data must end the line, so "A" = "b" with
    // spaces, or any trailing text, is not a value.
    if (!name || pos >= line.size() || line[pos] != '=')
        return std::nullopt;
    ++pos;
    auto data = ReadQuoted(line, pos);
    if (!data || pos != line.size())
        return std::nullopt;
    return RegistryValue{std::move(*name), std::move(*data)};
}

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    out += '"';
}

}  // namespace

RegistryText RegistryText::parse(std::string_view text)
{
    RegistryText result;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without '\n' is taken whole. Text ending in '\n' adds no empty line after
        // it, but a blank line in between becomes a raw entry.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        Line entry;
        if (auto value = ParseLine(line)) {
            entry.isValue = true;
            entry.value = std::move(*value);
        } else {
            entry.raw = line;
        }
        result.lines_.push_back(std::move(entry));
    }
    return result;
}

std::string RegistryText::format() const
{
    std::string out;
    for (const Line& line : lines_) {
        if (line.isValue) {
            AppendQuoted(out, line.value.name);
            out += '=';
            AppendQuoted(out, line.value.data);
        } else {
            out += line.raw;
        }
        out += '\n';
    }
    return out;
}

std::optional<std::string> RegistryText::value(std::string_view name) const
{
    // Searching from the end makes the last line of a repeated name win.
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it)
        if (it->isValue && it->value.name == name)
            return it->value.data;
    return std::nullopt;
}

std::vector<RegistryValue> RegistryText::values() const
{
    std::vector<RegistryValue> out;
    for (const Line& line : lines_) {
        if (!line.isValue)
            continue;
        // The linear lookup keeps the first position of a name while later lines overwrite its
        // data.
        auto known =
            std::find_if(out.begin(), out.end(), [&](const RegistryValue& v) { return v.name == line.value.name; });
        if (known == out.end())
            out.push_back(line.value);
        else
            known->data = line.value.data;
    }
    return out;
}

void RegistryText::set(std::string_view name, std::string_view data)
{
    auto matches = [&](const Line& l) { return l.isValue && l.value.name == name; };
    // The first line with the name takes the new data and later duplicates are dropped, so the
    // value keeps its place and stays single; a new name goes at the end.
    auto first = std::find_if(lines_.begin(), lines_.end(), matches);
    if (first == lines_.end()) {
        lines_.push_back(Line{true, RegistryValue{std::string(name), std::string(data)}, {}});
        return;
    }
    first->value.data = data;
    lines_.erase(std::remove_if(first + 1, lines_.end(), matches), lines_.end());
}

bool RegistryText::erase(std::string_view name)
{
    const auto before = lines_.size();
    // Removes every line of that name, duplicates included.
    std::erase_if(lines_, [&](const Line& l) { return l.isValue && l.value.name == name; });
    return lines_.size() != before;
}

}  // namespace tesselino
