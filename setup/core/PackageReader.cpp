#include "setup/core/PackageReader.h"

#include "setup/core/PackageLayout.h"
#include "setup/core/PackageText.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace tesselino::setup {

namespace {

std::string fromPackage(const std::string& raw)
{
    return fromPackageText(raw);
}

template <std::size_t N>
std::string shortText(const ShortText<N>& text)
{
    const std::size_t length = std::min<std::size_t>(text.length, N);
    return fromPackage(std::string(text.chars, length));
}

// Reads a file front to back, refusing any read that would pass its end.
class PackageStream {
public:
    explicit PackageStream(const std::filesystem::path& path)
        : in_(path, std::ios::binary)
    {
        if (in_) {
            in_.seekg(0, std::ios::end);
            const std::streamoff end = in_.tellg();
            size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
            in_.seekg(0);
        }
    }

    bool isOpen() const { return static_cast<bool>(in_); }
    std::uint64_t size() const { return size_; }

    bool has(std::uint64_t count) const { return count <= size_ - position_; }

    bool read(void* target, std::size_t count)
    {
        if (!has(count) || !in_.read(static_cast<char*>(target), static_cast<std::streamsize>(count)))
            return false;
        position_ += count;
        return true;
    }

    std::expected<std::string, std::string> block(std::uint32_t size, const char* what)
    {
        if (!has(size))
            return std::unexpected(std::string("die Datei endet im Block \"") + what + "\"");
        std::vector<std::uint8_t> bytes(size);
        if (!read(bytes.data(), size))
            return std::unexpected(std::string("der Block \"") + what + "\" ist nicht lesbar");
        return fromPackage(blockText(bytes));
    }

    std::expected<void, std::string> skip(std::uint32_t size, const char* what)
    {
        if (!has(size))
            return std::unexpected(std::string("die Datei endet im Block \"") + what + "\"");
        position_ += size;
        if (!in_.seekg(static_cast<std::streamoff>(position_)))
            return std::unexpected(std::string("der Block \"") + what + "\" ist nicht lesbar");
        return {};
    }

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};

std::expected<void, std::string> readEntry(PackageStream& stream, std::uint32_t number, PackageEntry& entry)
{
    const std::string where = " (Dateieintrag " + std::to_string(number) + ")";
    PackageFileEntry record;
    if (!stream.read(&record, sizeof record))
        return std::unexpected("die Datei endet im Dateieintrag " + std::to_string(number));
    entry.dataOffset = record.dataOffset;
    entry.dataSize = record.dataSize;
    entry.useSubfolder = record.useSubfolder != 0;
    entry.startMenuLink = record.startMenuLink != 0;
    entry.desktopLink = record.desktopLink != 0;
    entry.ignoreSubfolder = record.ignoreSubfolder != 0;

    // The desktop name comes before the start-menu name in the file.
    const struct {
        std::uint32_t size;
        const char* name;
        std::string* text;
    } blocks[] = {
        {record.fileNameSize, "fileName", &entry.fileName},
        {record.subfolderSize, "subfolder", &entry.subfolder},
        {record.desktopLinkNameSize, "desktopLinkName", &entry.desktopLinkName},
        {record.startMenuLinkNameSize, "startMenuLinkName", &entry.startMenuLinkName},
    };
    for (const auto& block : blocks) {
        auto text = stream.block(block.size, block.name);
        if (!text)
            return std::unexpected(text.error() + where);
        *block.text = std::move(*text);
    }
    const std::uint64_t end = std::uint64_t{record.dataOffset} + record.dataSize;
    if (end > stream.size())
        return std::unexpected("der Inhalt von Dateieintrag " + std::to_string(number) +
                               " liegt hinter dem Dateiende");
    return {};
}

} // namespace

std::string blockText(std::span<const std::uint8_t> block)
{
    const auto zero = std::find(block.begin(), block.end(), std::uint8_t{0});
    return std::string(block.begin(), zero);
}

std::optional<std::uint32_t> readPackageTag(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    PackageStream stream(path);
    PackageHeader header;
    if (!stream.isOpen() || !stream.read(&header, sizeof header))
        return std::nullopt;
    return header.formatTag;
}

std::expected<Package, std::string> readPackage(const std::filesystem::path& path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return std::unexpected("\"" + path.string() + "\" ist ein Ordner");
    PackageStream stream(path);
    if (!stream.isOpen())
        return std::unexpected("\"" + path.string() + "\" lässt sich nicht öffnen");

    PackageHeader header;
    if (!stream.read(&header, sizeof header))
        return std::unexpected(std::string("die Datei endet im Kopf"));
    if (header.formatTag != PackageFormatTag)
        return std::unexpected("falsche Kennung " + std::to_string(header.formatTag) + " (erwartet 120)");
    if (header.fileCount > MaxPackageEntries)
        return std::unexpected("zu viele Dateieinträge (" + std::to_string(header.fileCount) +
                               ", höchstens 100)");
    if (header.runFlag != 0 && (header.runFileIndex < 1 || header.runFileIndex > header.fileCount))
        return std::unexpected("die zu startende Datei " + std::to_string(header.runFileIndex) +
                               " gibt es nicht");

    Package package;
    package.programName = shortText(header.programName);
    package.programVersion = shortText(header.programVersion);
    package.subtitle = shortText(header.subtitle);
    package.homepageFlag = header.homepageFlag != 0;
    package.homepage = shortText(header.homepage);
    package.runFlag = header.runFlag != 0;
    package.helpFlag = header.helpFlag != 0;
    package.runFileIndex = header.runFileIndex;

    // Copies of the packed fields: a reference to one would be misaligned.
    for (auto [size, name, text] : {
             std::tuple{std::uint32_t{header.installFolderSize}, "installFolder", &package.installFolder},
             std::tuple{std::uint32_t{header.programGroupSize}, "programGroup", &package.programGroup},
             std::tuple{std::uint32_t{header.registryTextSize}, "registryText", &package.registryText},
         }) {
        auto read = stream.block(size, name);
        if (!read)
            return std::unexpected(read.error());
        *text = std::move(*read);
    }
    // The reserved blocks are only passed over.
    for (auto [size, name] : {
             std::pair{std::uint32_t{header.reservedBlock1Size}, "reserviert 1"},
             std::pair{std::uint32_t{header.reservedBlock2Size}, "reserviert 2"},
             std::pair{std::uint32_t{header.reservedBlock3Size}, "reserviert 3"},
             std::pair{std::uint32_t{header.reservedBlock4Size}, "reserviert 4"},
             std::pair{std::uint32_t{header.reservedBlock5Size}, "reserviert 5"},
             std::pair{std::uint32_t{header.reservedBlock6Size}, "reserviert 6"},
         }) {
        if (auto skipped = stream.skip(size, name); !skipped)
            return std::unexpected(skipped.error());
    }

    package.entries.resize(header.fileCount);
    for (std::uint32_t n = 0; n < header.fileCount; ++n) {
        if (auto read = readEntry(stream, n + 1, package.entries[n]); !read)
            return std::unexpected(read.error());
    }
    return package;
}

} // namespace tesselino::setup
