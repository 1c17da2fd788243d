/*
 * Builds a whole package in memory. BuildPackage first checks the entry count, the number of
 * contents and the run index, fills the header's short texts, then converts the block texts and
 * entry names to Windows-1252 to learn their sizes and where the contents begin. Only after all
 * checks and a 4 GiB limit does it append the header, the three header blocks, each entry record
 * with its name blocks, and last the contents in entry order, the order ReadPackage expects.
 */
#include "setup/core/PackageWriter.h"

#include "setup/core/PackageLayout.h"
#include "setup/core/PackageText.h"

#include <cstring>
#include <limits>
#include <optional>

namespace tesselino::setup {

namespace {

// Characters without a Windows-1252 form cannot be stored in a package.
Result<std::string> ToPackage(const std::string& utf8)
{
    // The converter's message is replaced by one that quotes the text, in German like the other
    // messages here.
    if (auto text = ToPackageText(utf8))
        return *text;
    return Fail("\"" + utf8 + "\" enthält Zeichen ohne Windows-1252-Form", Problem::Kind::Unsupported);
}

template <std::size_t N>
Result<void> SetShortText(ShortText<N>& field, const std::string& text, const char* what)
{
    const auto converted = ToPackage(text);
    if (!converted)
        return Fail(converted.error());
    const std::string& bytes = *converted;
    // The limit is on converted bytes, one per character in Windows-1252, so a 51-character name
    // fails for a 50-byte field.
    if (bytes.size() > N)
        return Fail(std::string(what) + " ist länger als " + std::to_string(N) + " Zeichen", Problem::Kind::TooLarge);
    // Fits in a byte because the fields used here hold at most 50; bytes past the length stay zero
    // from the header's value-initialization.
    field.length = static_cast<std::uint8_t>(bytes.size());
    std::memcpy(field.chars, bytes.data(), bytes.size());
    return {};
}

void Append(std::vector<std::uint8_t>& out, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

std::uint32_t size32(const std::string& text)
{
    return static_cast<std::uint32_t>(text.size());
}

}  // namespace

Result<std::vector<std::uint8_t>> BuildPackage(const Package& description,
                                               const std::vector<std::vector<std::uint8_t>>& contents)
{
    const std::size_t count = description.entries.size();
    if (count > kMaxPackageEntries)
        return Fail("mehr als 100 Dateien", Problem::Kind::TooLarge);
    if (contents.size() != count)
        return Fail("die Zahl der Inhalte passt nicht zur Zahl der Dateien");
    if (description.runFlag && (description.runFileIndex < 1 || description.runFileIndex > count))
        return Fail("die zu startende Datei " + std::to_string(description.runFileIndex) + " gibt es nicht",
                    Problem::Kind::InvalidInput);

    // Value-initialized so every reserved field and every reserved block size is zero; the reader
    // then skips six empty blocks.
    PackageHeader header{};
    header.formatTag = kPackageFormatTag;
    // All four conversions run when the list is built; the first failure in list order is
    // returned.
    for (auto result : {SetShortText(header.programName, description.programName, "Der Programmname"),
                        SetShortText(header.programVersion, description.programVersion, "Die Versionsangabe"),
                        SetShortText(header.subtitle, description.subtitle, "Der Untertitel"),
                        SetShortText(header.homepage, description.homepage, "Die Homepage-Adresse")}) {
        if (!result)
            return Fail(result.error());
    }
    // The lambda keeps only the first failure and returns an empty text, so sizes can still be
    // summed; the failure is returned before anything is written.
    std::optional<Problem> conversionError;
    auto convert = [&conversionError](const std::string& text) {
        auto converted = ToPackage(text);
        if (!converted && !conversionError)
            conversionError = converted.error();
        return converted.value_or(std::string());
    };
    const std::string installFolder = convert(description.installFolder);
    const std::string programGroup = convert(description.programGroup);
    const std::string registryText = convert(description.registryText);
    header.installFolderSize = size32(installFolder);
    header.programGroupSize = size32(programGroup);
    header.registryTextSize = size32(registryText);
    header.homepageFlag = description.homepageFlag ? 1 : 0;
    header.runFlag = description.runFlag ? 1 : 0;
    header.helpFlag = description.helpFlag ? 1 : 0;
    header.runFileIndex = description.runFileIndex;
    header.fileCount = static_cast<std::uint32_t>(count);

    struct EntryTexts {
        std::string fileName, subfolder, desktopLinkName, startMenuLinkName;
    };
    std::vector<EntryTexts> texts;
    // Example: header 264 plus a 10-byte install folder gives 274; one entry named "a.exe" adds 49
    // + 5, so tableEnd is 328 and the first content starts there.
    std::uint64_t tableEnd = sizeof header + installFolder.size() + programGroup.size() + registryText.size();
    for (const PackageEntry& entry : description.entries) {
        texts.push_back({convert(entry.fileName), convert(entry.subfolder), convert(entry.desktopLinkName),
                         convert(entry.startMenuLinkName)});
        const EntryTexts& t = texts.back();
        tableEnd += sizeof(PackageFileEntry) + t.fileName.size() + t.subfolder.size() + t.desktopLinkName.size() +
                    t.startMenuLinkName.size();
    }
    if (conversionError)
        return Fail(*conversionError);
    std::uint64_t total = tableEnd;
    for (const auto& content : contents)
        total += content.size();
    // Checked before any output, so every offset and size cast to u32 below fits.
    if (total > std::numeric_limits<std::uint32_t>::max())
        return Fail("das Paket würde größer als 4 GiB", Problem::Kind::TooLarge);

    std::vector<std::uint8_t> out;
    // total is exactly the number of bytes appended, so reserve allocates once.
    out.reserve(static_cast<std::size_t>(total));
    Append(out, &header, sizeof header);
    Append(out, installFolder.data(), installFolder.size());
    Append(out, programGroup.data(), programGroup.size());
    Append(out, registryText.data(), registryText.size());

    // Each record's offset is tableEnd plus the sizes of all earlier contents; the contents are
    // appended later in the same order.
    std::uint64_t dataOffset = tableEnd;
    for (std::size_t i = 0; i < count; ++i) {
        const PackageEntry& entry = description.entries[i];
        const EntryTexts& t = texts[i];
        PackageFileEntry record{};
        record.dataOffset = static_cast<std::uint32_t>(dataOffset);
        record.dataSize = static_cast<std::uint32_t>(contents[i].size());
        record.fileNameSize = size32(t.fileName);
        record.subfolderSize = size32(t.subfolder);
        record.startMenuLinkNameSize = size32(t.startMenuLinkName);
        record.desktopLinkNameSize = size32(t.desktopLinkName);
        record.useSubfolder = entry.useSubfolder ? 1 : 0;
        record.startMenuLink = entry.startMenuLink ? 1 : 0;
        record.desktopLink = entry.desktopLink ? 1 : 0;
        record.ignoreSubfolder = entry.ignoreSubfolder ? 1 : 0;
        Append(out, &record, sizeof record);
        // The block order fileName, subfolder, desktop, start menu differs from the record's field
        // order and must match the reader.
        for (const std::string* block : {&t.fileName, &t.subfolder, &t.desktopLinkName, &t.startMenuLinkName})
            Append(out, block->data(), block->size());
        dataOffset += contents[i].size();
    }
    for (const auto& content : contents)
        Append(out, content.data(), content.size());
    return out;
}

}  // namespace tesselino::setup
