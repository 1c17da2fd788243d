/*
 * Keeps the uninstall records as one flat list of lines, where a line like "[name]" opens a
 * section that runs up to the next header. record and mergePrevious add entries, entries and
 * withoutEntries read or filter them, and fileBytes, save and fromFileBytes convert between the
 * list and the file's Windows-1252, CR LF form. Every lookup by section uses the first matching
 * header in the list.
 */
#include "setup/core/UninstallData.h"

#include "platform/FileBytes.h"
#include "setup/core/PackageText.h"
#include "setup/core/PathText.h"
#include "setup/core/SetupTexts.h"

#include <algorithm>

namespace tesselino::setup {

namespace {

bool IsHeader(const std::string& line)
{
    // At least two characters, so a lone "[" is no header, while "[]" counts as one.
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

}  // namespace

UninstallData::UninstallData() : lines_{texts::kUninstallHeader1, texts::kUninstallHeader2, ""}
{
}

void UninstallData::record(const std::string& section, const std::string& entry)
{
    const std::string header = "[" + section + "]";
    const auto found = std::find(lines_.begin(), lines_.end(), header);
    if (found != lines_.end()) {
        // Going in right behind the header puts the newest entry first: recording a, then b, under
        // "dateien" gives "[dateien]", b, a.
        lines_.insert(found + 1, entry);
    } else {
        lines_.push_back(header);
        lines_.push_back(entry);
    }
}

void UninstallData::mergePrevious(const UninstallData& previous)
{
    // Only the two path sections are taken over; other sections of the earlier data, such as its
    // package name, are not.
    for (const char* section : {"ordner", "dateien"}) {
        const std::string header = "[" + std::string(section) + "]";
        // Taken before merging, so an earlier entry this data already lists is skipped.
        const std::vector<std::string> own = entries(section);
        for (const std::string& entry : previous.entries(section)) {
            // Only full paths on one line: anything else did not come from us.
            if (!entry.starts_with("/") || HasControlCharacter(entry) ||
                std::find(own.begin(), own.end(), entry) != own.end())
                continue;
            auto at = std::find(lines_.begin(), lines_.end(), header);
            if (at == lines_.end()) {
                lines_.push_back(header);
                lines_.push_back(entry);
                continue;
            }
            // Behind the section's last entry.
            ++at;
            // Moves on to the next header or the end, so merged entries follow this section's own
            // ones in the earlier file's order.
            while (at != lines_.end() && !IsHeader(*at))
                ++at;
            lines_.insert(at, entry);
        }
    }
}

UninstallData UninstallData::withoutEntries(const std::vector<std::string>& gone) const
{
    UninstallData left;
    // Drops the default comment lines, so the copy holds only lines copied below.
    left.lines_.clear();
    bool inPaths = false;
    for (const std::string& line : lines_) {
        // Only the two path sections switch filtering on; a line of any other section is kept even
        // when gone lists it.
        if (IsHeader(line))
            inPaths = line == "[ordner]" || line == "[dateien]";
        else if (inPaths && std::find(gone.begin(), gone.end(), line) != gone.end())
            continue;
        left.lines_.push_back(line);
    }
    return left;
}

std::vector<std::string> UninstallData::entries(const std::string& section) const
{
    const std::string header = "[" + section + "]";
    auto at = std::find(lines_.begin(), lines_.end(), header);
    std::vector<std::string> result;
    if (at == lines_.end())
        return result;
    // Collects everything up to the next header, empty lines included.
    for (++at; at != lines_.end() && !IsHeader(*at); ++at)
        result.push_back(*at);
    return result;
}

Result<std::string> UninstallData::fileBytes() const
{
    std::string bytes;
    for (const std::string& line : lines_) {
        if (line.find_first_of("\r\n") != std::string::npos)
            return Fail("uninstall line \"" + VisibleText(line) + "\" holds a line break", Problem::Kind::InvalidInput);
        const auto converted = ToPackageText(line);
        if (!converted)
            return Fail("uninstall line \"" + line + "\" has characters without a Windows-1252 form",
                        Problem::Kind::Unsupported);
        bytes += *converted;
        // Every line, the last one too, ends with CR LF.
        bytes += "\r\n";
    }
    return bytes;
}

std::string UninstallData::filePath(const std::string& installFolder)
{
    return WithTrailingSlash(WithSlashes(installFolder)) + texts::kUninstallFileName;
}

Result<void> UninstallData::save(const std::string& installFolder) const
{
    // TRY passes the failure of fileBytes on, so nothing is written when a line cannot be
    // converted.
    const std::string bytes = TRY(fileBytes());
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return tesselino::WriteFileAtomically(filePath(installFolder), std::span<const std::uint8_t>(data, bytes.size()));
}

UninstallData UninstallData::fromFileBytes(const std::string& bytes)
{
    UninstallData data;
    // Drops the default lines, so the result holds only what the bytes contain.
    data.lines_.clear();
    // The whole text is converted first, then split on LF. A final line break adds no empty line:
    // for "a\r\n" the loop reads "a", sets start to 3, which equals the size, and stops.
    const std::string text = FromPackageText(bytes);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        data.lines_.push_back(std::move(line));
        start = end + 1;
    }
    return data;
}

}  // namespace tesselino::setup
