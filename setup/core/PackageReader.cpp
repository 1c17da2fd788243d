/*
 * Reads a package description through PackageStream, which knows the file size and tracks the read
 * position, so every block size is checked against the bytes left before memory is allocated or
 * data read. ReadPackage reads the header, checks its tag, entry count and run index, reads the
 * three header text blocks, skips the six reserved blocks, then reads each entry record with its
 * name blocks; this order must match what BuildPackage writes. Texts are converted from
 * Windows-1252 to UTF-8 on the way in. ReadPackageTag reads only the header and is what
 * FindPackages uses.
 */
#include "setup/core/PackageReader.h"

#include "setup/core/PackageLayout.h"
#include "setup/core/PackageText.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace tesselino::setup {

namespace {

std::string FromPackage(const std::string& raw)
{
    return FromPackageText(raw);
}

template <std::size_t N>
std::string ShortTextOf(const ShortText<N>& text)
{
    // A length byte larger than the field is clamped to N, so the copy never runs past the chars
    // array.
    const std::size_t length = std::min<std::size_t>(text.length, N);
    return FromPackage(std::string(text.chars, length));
}

// Reads a file front to back, refusing any read that would pass its end.
class PackageStream {
public:
    explicit PackageStream(const std::filesystem::path& path) : in_(path, std::ios::binary)
    {
        if (in_) {
            in_.seekg(0, std::ios::end);
            const std::streamoff end = in_.tellg();
            // The size is measured once by seeking to the end; a failed tellg (-1) counts as an
            // empty file, so every later read fails.
            size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
            in_.seekg(0);
        }
    }

    bool isOpen() const { return static_cast<bool>(in_); }
    std::uint64_t size() const { return size_; }

    // Written as count <= size_ - position_ so no addition can overflow; position_ never passes
    // size_ because it only grows after this check.
    bool has(std::uint64_t count) const { return count <= size_ - position_; }

    bool read(void* target, std::size_t count)
    {
        if (!has(count) || !in_.read(static_cast<char*>(target), static_cast<std::streamsize>(count)))
            return false;
        position_ += count;
        return true;
    }

    // The size comes from the file, so has() runs before the vector is allocated; a block of 4 GiB
    // claimed in a 1 KiB file fails without allocating.
    Result<std::string> block(std::uint32_t size, const char* what)
    {
        if (!has(size))
            return Fail(std::string("package ends inside block \"") + what + "\"", Problem::Kind::InvalidInput);
        std::vector<std::uint8_t> bytes(size);
        if (!read(bytes.data(), size))
            return Fail(std::string("block \"") + what + "\" cannot be read");
        // A zero byte ends the text early; the bytes after it are dropped but still consumed.
        return FromPackage(BlockText(bytes));
    }

    Result<void> skip(std::uint32_t size, const char* what)
    {
        if (!has(size))
            return Fail(std::string("package ends inside block \"") + what + "\"", Problem::Kind::InvalidInput);
        // Only the position is advanced, then seekg places the stream there, so the next read
        // starts after the skipped block.
        position_ += size;
        if (!in_.seekg(static_cast<std::streamoff>(position_)))
            return Fail(std::string("block \"") + what + "\" cannot be read");
        return {};
    }

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};

// Reads the 49-byte record and its four name blocks at the current position; number is 1-based and
// used only in messages. The contents themselves are only range-checked.
Result<PackageEntry> ReadEntry(PackageStream& stream, std::uint32_t number)
{
    const std::string where = " (file entry " + std::to_string(number) + ")";
    PackageFileEntry record;
    if (!stream.read(&record, sizeof record))
        return Fail("package ends inside file entry " + std::to_string(number), Problem::Kind::InvalidInput);
    PackageEntry entry;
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
    // A block failure gets the entry's number appended and keeps the kind chosen by block().
    for (const auto& block : blocks) {
        auto text = stream.block(block.size, block.name);
        if (!text)
            return Fail(text.error().message + where, text.error().kind);
        *block.text = std::move(*text);
    }
    // Summed in 64 bits so offset plus size cannot wrap: 0xFFFFFFF0 + 0x20 is compared as
    // 0x100000010 instead of 0x10.
    const std::uint64_t end = std::uint64_t{record.dataOffset} + record.dataSize;
    if (end > stream.size())
        return Fail("content of file entry " + std::to_string(number) + " lies beyond the end of the file",
                    Problem::Kind::InvalidInput);
    return entry;
}

}  // namespace

std::string BlockText(std::span<const std::uint8_t> block)
{
    // Bytes 'a', 'b', 0, 'c' give "ab"; without a zero the whole span is used.
    const auto zero = std::find(block.begin(), block.end(), std::uint8_t{0});
    return std::string(block.begin(), zero);
}

// A path that is not a regular file fails with NotFound, a file shorter than 264 bytes with
// InvalidInput; either way FindPackages passes over it.
Result<std::uint32_t> ReadPackageTag(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return Fail("\"" + path.string() + "\" is no regular file", Problem::Kind::NotFound);
    PackageStream stream(path);
    PackageHeader header;
    if (!stream.isOpen() || !stream.read(&header, sizeof header))
        return Fail("\"" + path.string() + "\" is shorter than a package header", Problem::Kind::InvalidInput);
    return header.formatTag;
}

Result<Package> ReadPackage(const std::filesystem::path& path)
{
    using Kind = Problem::Kind;
    std::error_code error;
    // A folder is refused before opening, with a message of its own.
    if (std::filesystem::is_directory(path, error))
        return Fail("\"" + path.string() + "\" is a folder", Kind::InvalidInput);
    PackageStream stream(path);
    if (!stream.isOpen())
        return Fail("cannot open \"" + path.string() + "\"", Kind::NotFound);

    PackageHeader header;
    if (!stream.read(&header, sizeof header))
        return Fail("package ends inside its header", Kind::InvalidInput);
    if (header.formatTag != kPackageFormatTag)
        return Fail("wrong format tag " + std::to_string(header.formatTag) + " (expected 120)", Kind::InvalidInput);
    // The count is checked before reserve(), so a damaged count cannot cause a large allocation.
    if (header.fileCount > kMaxPackageEntries)
        return Fail("too many file entries (" + std::to_string(header.fileCount) + ", at most 100)", Kind::Unsupported);
    // runFileIndex is 1-based; with fileCount 3, indexes 1 to 3 pass. Without runFlag the index is
    // not checked.
    if (header.runFlag != 0 && (header.runFileIndex < 1 || header.runFileIndex > header.fileCount))
        return Fail("run file " + std::to_string(header.runFileIndex) + " does not exist", Kind::InvalidInput);

    Package package;
    package.programName = ShortTextOf(header.programName);
    package.programVersion = ShortTextOf(header.programVersion);
    package.subtitle = ShortTextOf(header.subtitle);
    package.homepageFlag = header.homepageFlag != 0;
    package.homepage = ShortTextOf(header.homepage);
    package.runFlag = header.runFlag != 0;
    package.helpFlag = header.helpFlag != 0;
    package.runFileIndex = header.runFileIndex;

    // Copies of the packed fields: a reference to one would be misaligned.
    for (auto [size, name, text] : {
             std::tuple{std::uint32_t{header.installFolderSize}, "installFolder", &package.installFolder},
             std::tuple{std::uint32_t{header.programGroupSize}, "programGroup", &package.programGroup},
             std::tuple{std::uint32_t{header.registryTextSize}, "registryText", &package.registryText},
         }) {
        // Blocks are read in the order the writer appends them: install folder, program group,
        // registry text.
        auto read = stream.block(size, name);
        if (!read)
            return Fail(read.error());
        *text = std::move(*read);
    }
    // The reserved blocks are only passed over.
    for (auto [size, name] : {
             std::pair{std::uint32_t{header.reservedBlock1Size}, "reserved 1"},
             std::pair{std::uint32_t{header.reservedBlock2Size}, "reserved 2"},
             std::pair{std::uint32_t{header.reservedBlock3Size}, "reserved 3"},
             std::pair{std::uint32_t{header.reservedBlock4Size}, "reserved 4"},
             std::pair{std::uint32_t{header.reservedBlock5Size}, "reserved 5"},
             std::pair{std::uint32_t{header.reservedBlock6Size}, "reserved 6"},
         }) {
        // skip() still fails when a size runs past the end, so a damaged size is reported instead
        // of moving beyond the file.
        if (auto skipped = stream.skip(size, name); !skipped)
            return Fail(skipped.error());
    }

    package.entries.reserve(header.fileCount);
    // Entries follow the skipped blocks directly and are numbered from 1 in messages.
    for (std::uint32_t n = 1; n <= header.fileCount; ++n) {
        auto read = ReadEntry(stream, n);
        if (!read)
            return Fail(read.error());
        package.entries.push_back(std::move(*read));
    }
    return package;
}

}  // namespace tesselino::setup
