/*
 * Finds, reads and writes the best times file. ReadBestTimes parses the file's bytes with
 * BestTimes::Parse. Any file that is damaged, cannot be parsed or is otherwise unreadable is
 * renamed aside with MoveFileAside, and the caller starts with an empty list. WriteBestTimes makes
 * the folder and writes Format's text in one step.
 */
#include "game/persistence/BestTimesFile.h"

#include "game/persistence/DamagedKeptGame.h"
#include "platform/FileBytes.h"
#include "platform/UserFolders.h"

namespace tesselino {

namespace {

// A list of ten times for each of hundreds of puzzles is far below this.
constexpr std::size_t kMaxFileBytes = std::size_t{8} << 20;

}  // namespace

std::string BestTimesPath()
{
    return XdgBaseFolder("XDG_DATA_HOME", ".local/share") + "/tesselino/bestzeiten.txt";
}

Result<ReadBestTimesResult> ReadBestTimes(const std::string& path)
{
    auto bytes = ReadFileBytes(path, kMaxFileBytes);
    // A missing file is not an error: it gives an empty list with nothing moved aside.
    if (!bytes && bytes.error().kind == Problem::Kind::NotFound)
        return ReadBestTimesResult{};
    // Unreadable for its rights: moving it would not help and may not be ours.
    if (!bytes && bytes.error().kind == Problem::Kind::AccessDenied)
        return Fail(bytes.error());
    // Other read errors, such as a file over the size limit, fall through to being moved aside, as
    // does text that Parse rejects.
    if (bytes) {
        auto parsed = BestTimes::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        if (parsed)
            return ReadBestTimesResult{std::move(*parsed), {}};
    }
    // For ".../bestzeiten.txt" the stem is ".../bestzeiten", so the names tried are
    // ".../bestzeiten.defekt-<date>.txt", then "...-<date>-2.txt" and so on.
    const std::string stem = path.ends_with(".txt") ? path.substr(0, path.size() - 4) : path;
    const std::string date = TodayForFileName();
    std::string moved = TRY(MoveFileAside(
        path, [&](int n) { return stem + ".defekt-" + date + (n > 1 ? "-" + std::to_string(n) : "") + ".txt"; }));
    return ReadBestTimesResult{BestTimes{}, std::move(moved)};
}

Result<void> WriteBestTimes(const std::string& path, const BestTimes& times)
{
    const std::size_t slash = path.rfind('/');
    // A path with no slash, or only a leading one, needs no folder made.
    if (slash != std::string::npos && slash > 0)
        TRY(MakeFolders(path.substr(0, slash)));
    const std::string text = times.Format();
    return WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace tesselino
