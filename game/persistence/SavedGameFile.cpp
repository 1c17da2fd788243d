/*
 * Converts a saved game between its in-memory blocks and its byte layout. SerializeSavedGame lays
 * the header, pictures, tables and shapes end to end, and takes the counts and presence flags from
 * the blocks. Parsing goes the other way through a BlockReader, which hands out consecutive spans
 * and names the block that ran past the end. The order is the header, the optional preview and
 * motif bitmaps sized by their own headers, the three tables sized by the header counts, then a
 * shapes block that must use every remaining byte. ParseSavedGame is ParseSavedGameBlocks plus a
 * copy of the two picture spans.
 */
#include "game/persistence/SavedGameFile.h"

#include <cstring>

#include "game/engine/PieceLimits.h"
#include "game/engine/ShapesFile.h"
#include "game/engine/ShapesHeader.h"
#include "platform/BitmapHeaders.h"

namespace tesselino {

namespace {

// Appends the raw memory of count items, so T must be a packed little-endian file layout; a count
// of 0 appends nothing.
template <typename T>
void Append(std::vector<std::uint8_t>& out, const T* items, std::size_t count)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(items);
    out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

// Reads blocks front to back and says which one was cut short.
class BlockReader {
public:
    explicit BlockReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // pos_ never passes the end of the span, because take only advances after checking count
    // against left().
    std::size_t left() const { return bytes_.size() - pos_; }
    std::size_t position() const { return pos_; }

    Result<std::span<const std::uint8_t>> take(std::size_t count, const char* what)
    {
        // Comparing with left() instead of computing pos_ + count keeps a huge count from
        // overflowing.
        if (count > left())
            return Fail(std::string("saved game ends before the end of its ") + what);
        std::span<const std::uint8_t> block = bytes_.subspan(pos_, count);
        pos_ += count;
        return block;
    }

    template <typename T>
    Result<std::vector<T>> takeRecords(std::int32_t count, const char* what)
    {
        // count has passed CheckCount, so it is non-negative and bounded; a table that would reach
        // past the end fails here, before the vector is allocated.
        const auto block = TRY(take(static_cast<std::size_t>(count) * sizeof(T), what));
        std::vector<T> records(static_cast<std::size_t>(count));
        // An empty table skips memcpy, so no copy is made from or to an empty vector's data
        // pointer.
        if (count > 0)
            std::memcpy(records.data(), block.data(), block.size());
        return records;
    }

    // One bitmap file image: its length is the size field of its own header.
    Result<std::span<const std::uint8_t>> takeBitmap(const char* what)
    {
        if (left() < sizeof(BitmapFileHeader))
            return Fail(std::string("saved game ends before the header of its ") + what);
        BitmapFileHeader header;
        // Reads the header without advancing, so the take below covers the whole image, this
        // header included.
        std::memcpy(&header, bytes_.data() + pos_, sizeof header);
        // A size too small for both bitmap headers is rejected; for example a fileSize of 0 fails
        // here instead of taking an empty block.
        if (header.fileSize < sizeof(BitmapFileHeader) + sizeof(BitmapInfoHeader))
            return Fail(std::string("the ") + what + " announces a size of " + std::to_string(header.fileSize) +
                        " bytes, too small for a bitmap");
        return take(header.fileSize, what);
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

Result<void> CheckCount(std::int32_t value, std::int32_t limit, const char* name)
{
    // The store and field counts are checked with the piece count as their limit, so no table can
    // exceed kMaxPieces records.
    if (value < 0 || value > limit)
        return Fail(std::string(name) + " " + std::to_string(value) + " is outside 0.." + std::to_string(limit));
    return {};
}

}  // namespace

std::vector<std::uint8_t> SerializeSavedGame(const SavedGameFile& game)
{
    SavedGameHeader header = game.Header;
    // Counts and flags are overwritten from the blocks, so any values the caller left in Header
    // for them are ignored.
    header.PieceCount = static_cast<std::int32_t>(game.Pieces.size());
    header.FieldCount = static_cast<std::int32_t>(game.Field.size());
    header.StoreCount = static_cast<std::int32_t>(game.Store.size());
    header.PreviewIncluded = game.Preview.empty() ? 0 : 1;
    header.MotifIncluded = game.Motif.empty() ? 0 : 1;

    const std::vector<std::uint8_t> shapes = SerializeShapes(game.Curves);
    std::vector<std::uint8_t> out;
    // Only a size hint for the buffer; each store entry is a 4-byte int32.
    out.reserve(sizeof header + game.Preview.size() + game.Motif.size() + game.Pieces.size() * sizeof(PieceRecord) +
                game.Field.size() * sizeof(FieldPiece) + game.Store.size() * 4 + shapes.size());
    Append(out, &header, 1);
    out.insert(out.end(), game.Preview.begin(), game.Preview.end());
    out.insert(out.end(), game.Motif.begin(), game.Motif.end());
    Append(out, game.Pieces.data(), game.Pieces.size());
    Append(out, game.Field.data(), game.Field.size());
    Append(out, game.Store.data(), game.Store.size());
    out.insert(out.end(), shapes.begin(), shapes.end());
    return out;
}

Result<SavedGameHeader> ParseSavedGameHeader(std::span<const std::uint8_t> bytes)
{
    // The 459 in the message is sizeof(SavedGameHeader), which the header's static_assert fixes.
    if (bytes.size() < sizeof(SavedGameHeader))
        return Fail("saved game ends before the end of its header (" + std::to_string(bytes.size()) + " of 459 bytes)");
    SavedGameHeader header;
    // Copied byte for byte; none of its fields is judged here.
    std::memcpy(&header, bytes.data(), sizeof header);
    return header;
}

Result<SavedGameBlocks> ParseSavedGameBlocks(std::span<const std::uint8_t> bytes)
{
    SavedGameBlocks blocks;
    SavedGameFile& game = blocks.Tables;
    game.Header = TRY(ParseSavedGameHeader(bytes));
    const SavedGameHeader& h = game.Header;

    // Only version 2 is understood; the magic is not examined.
    if (h.Version != SavedGameHeader::kVersion)
        return Fail("saved game has version " + std::to_string(h.Version) + ", not 2");

    // The counts must fit the tables they are read into.
    TRY(CheckCount(h.PieceCount, kMaxPieces, "piece count"));
    // The piece count is already known to lie in 0..kMaxPieces, so it bounds these two counts.
    TRY(CheckCount(h.StoreCount, h.PieceCount, "store count"));
    TRY(CheckCount(h.FieldCount, h.PieceCount, "field count"));

    BlockReader reader(bytes);
    // Steps over the header already copied, so the reader stands at the first picture block.
    TRY(reader.take(sizeof(SavedGameHeader), "header"));

    // Each present picture block lies wholly inside the file.
    if (h.PreviewIncluded)
        blocks.Preview = TRY(reader.takeBitmap("preview picture"));
    if (h.MotifIncluded)
        blocks.Motif = TRY(reader.takeBitmap("motif picture"));

    // The three tables lie wholly inside the file.
    game.Pieces = TRY(reader.takeRecords<PieceRecord>(h.PieceCount, "piece records"));
    game.Field = TRY(reader.takeRecords<FieldPiece>(h.FieldCount, "field records"));
    game.Store = TRY(reader.takeRecords<std::int32_t>(h.StoreCount, "store list"));

    // The shapes block: a header whose count is 0..255 and that many records.
    auto rest = reader.take(reader.left(), "curves");
    if (rest->size() < sizeof(ShapesHeader))
        return Fail(std::string("saved game ends before the end of its shapes header"));
    std::int32_t curveCount = 0;
    // The curve count is read at its offset inside the shapes header, before ParseShapes runs.
    std::memcpy(&curveCount, rest->data() + offsetof(ShapesHeader, CurveCount), sizeof curveCount);
    // Only a count in range is checked here, to report a cut-short file clearly; a count out of
    // range is left for ParseShapes to report. With 3 curves the rest must hold
    // sizeof(ShapesHeader) + 3 * sizeof(CurveRecord) bytes.
    if (curveCount >= 0 && curveCount <= CurveTable::kCapacity &&
        rest->size() < sizeof(ShapesHeader) + static_cast<std::size_t>(curveCount) * sizeof(CurveRecord))
        return Fail(std::string("saved game ends before the end of its curve records"));
    // A failure from ParseShapes gets the saved-game context added to its message.
    const auto shapes = TRY(WithContext(ParseShapes(*rest), "saved game curves"));
    game.Curves = shapes.Curves;

    // Nothing follows the curve records.
    if (shapes.BytesUsed != rest->size())
        return Fail(std::to_string(rest->size() - shapes.BytesUsed) + " bytes follow the last curve record");
    return blocks;
}

Result<SavedGameFile> ParseSavedGame(std::span<const std::uint8_t> bytes)
{
    SavedGameBlocks blocks = TRY(ParseSavedGameBlocks(bytes));
    // Copying the pictures out of the input makes the result independent of the input buffer.
    blocks.Tables.Preview.assign(blocks.Preview.begin(), blocks.Preview.end());
    blocks.Tables.Motif.assign(blocks.Motif.begin(), blocks.Motif.end());
    return std::move(blocks.Tables);
}

}  // namespace tesselino
