// puzzle-tool info: the header of a saved game as one JSON object.
#include <cstdio>
#include <iostream>
#include <sstream>

#include "CheckedSavedGame.h"
#include "ToolCommands.h"
#include "game/persistence/MotifFileChecksum.h"
#include "game/persistence/SavedGameCheck.h"
#include "platform/BitmapFile.h"
#include "platform/LoadPicture.h"

namespace tesselino::tool {

namespace {

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// Any nonzero header byte prints as true, not only 1.
const char* JsonBool(std::uint8_t b)
{
    return b ? "true" : "false";
}

// The size of the motif the game would play with, when it can be known
// without asking: the embedded one, or the file at the motif path when it
// still has the saved checksum.
Result<std::optional<std::pair<int, int>>> MotifSize(const SavedGameFile& game)
{
    // The embedded bitmap's own dimensions are used, not the header's MotifWidth and MotifHeight.
    // A bitmap that does not decode is an error, with "embedded motif" added to its message.
    if (game.Header.MotifIncluded) {
        const Picture motif = TRY(WithContext(ReadBitmap(game.Motif), "embedded motif"));
        return std::pair{motif.width(), motif.height()};
    }
    const std::string path = HeaderText(game.Header.MotifPath);
    // The file at the motif path counts only when its checksum equals the saved one and it loads.
    // Otherwise the size stays unknown, and that is not an error.
    if (MotifFileChecksum(path) == game.Header.MotifChecksum)
        if (auto motif = LoadPicture(path))
            return std::pair{motif->picture.width(), motif->picture.height()};
    // An empty optional means the size is unknown, so RunInfo skips the grid check.
    return std::optional<std::pair<int, int>>{};
}

}  // namespace

// The file is read and checked first, then its grid is checked against the motif size when that
// size can be known. Only then is the header printed, so a failing file prints nothing on standard
// output.
int RunInfo(const ToolArguments& args)
{
    if (auto ok = args.expect(1, {}); !ok)
        return UsageError(ok.error().message);
    const std::string& path = args.Positional[0];
    auto game = ReadCheckedSavedGame(path);
    if (!game)
        return Failed(game.error().message);
    auto size = MotifSize(*game);
    if (!size)
        return Failed(path + ": " + size.error().message);
    // The outer result succeeded. This tests the optional inside it: the grid is checked only
    // against a known motif size.
    if (*size)
        if (auto ok = CheckSavedGameGrid(*game, (*size)->first, (*size)->second); !ok)
            return Failed(path + ": " + ok.error().message);

    const SavedGameHeader& h = game->Header;
    std::ostringstream out;
    // MotifWidth and MotifHeight are printed as stored in the header, not as measured by
    // MotifSize. CurveCount comes from the file's curve block.
    out << "{\n"
        << "  \"Version\": " << h.Version << ",\n"
        << "  \"PlayerName\": " << JsonString(HeaderText(h.PlayerName)) << ",\n"
        << "  \"Comment\": " << JsonString(HeaderText(h.Comment)) << ",\n"
        << "  \"CommentIncluded\": " << JsonBool(h.CommentIncluded) << ",\n"
        << "  \"ShowCommentOnLoad\": " << JsonBool(h.ShowCommentOnLoad) << ",\n"
        << "  \"MotifPath\": " << JsonString(HeaderText(h.MotifPath)) << ",\n"
        << "  \"MotifChecksum\": " << h.MotifChecksum << ",\n"
        << "  \"MotifWidth\": " << h.MotifWidth << ",\n"
        << "  \"MotifHeight\": " << h.MotifHeight << ",\n"
        << "  \"SegmentSize\": " << h.SegmentSize << ",\n"
        << "  \"EffectDepth\": " << h.EffectDepth << ",\n"
        << "  \"EffectIntensityPercent\": " << h.EffectIntensityPercent << ",\n"
        << "  \"PieceCount\": " << h.PieceCount << ",\n"
        << "  \"StoreCount\": " << h.StoreCount << ",\n"
        << "  \"FieldCount\": " << h.FieldCount << ",\n"
        << "  \"PreviewIncluded\": " << JsonBool(h.PreviewIncluded) << ",\n"
        << "  \"MotifIncluded\": " << JsonBool(h.MotifIncluded) << ",\n"
        << "  \"ElapsedMs\": " << h.ElapsedMs << ",\n"
        << "  \"CurveCount\": " << game->Curves.CurveCount() << "\n"
        << "}\n";
    std::cout << out.str();
    return 0;
}

}  // namespace tesselino::tool
