/*
 * Tests the byte layout of saved games using the small fixed game that SmallSavedGame builds.
 * SerializeSavedGame writes the header, the optional preview and motif pictures, and the piece,
 * field, store, shapes and curve blocks back to back. ParseSavedGame reads them, CheckSavedGame
 * checks counts and links, and CheckSavedGameGrid checks the pieces against a motif size.
 * BlockOffsets recomputes where each block starts from the record sizes, so tests can cut or
 * overwrite bytes at exact places and expect a given reason in the error message.
 */
#include "game/persistence/SavedGameFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "SmallSavedGame.h"
#include "game/persistence/SavedGameCheck.h"

using namespace tesselino;
using tesselino::testing::SmallSavedGame;

namespace {

// Parses and judges a file the way a load does, motif size from its header.
Result<SavedGameFile> Judge(const std::vector<std::uint8_t>& bytes)
{
    SavedGameFile game = TRY(ParseSavedGame(bytes));
    TRY(CheckSavedGame(game));
    // The motif size comes from the file's own header, so a header whose motif is too small fails
    // here.
    TRY(CheckSavedGameGrid(game, game.Header.MotifWidth, game.Header.MotifHeight));
    return game;
}

template <typename T>
void Poke(std::vector<std::uint8_t>& bytes, std::size_t offset, T value)
{
    // memcpy places the value at any offset, even unaligned ones such as 441.
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The start offset of each block; end is the total file size.
struct Blocks {
    std::size_t preview, motif, pieces, field, store, shapes, curves, end;
};

Blocks BlockOffsets(const SavedGameFile& g)
{
    Blocks b;
    // The header is 459 bytes; the preview starts right after it.
    b.preview = 459;
    b.motif = b.preview + g.Preview.size();
    b.pieces = b.motif + g.Motif.size();
    b.field = b.pieces + g.Pieces.size() * 28;
    b.store = b.field + g.Field.size() * 57;
    b.shapes = b.store + g.Store.size() * 4;
    // The shapes header is 52 bytes, and each curve after it takes 120 bytes.
    b.curves = b.shapes + 52;
    b.end = b.curves + g.Curves.CurveCount() * 120;
    return b;
}

}  // namespace

TEST(SavedGameFile, BlocksFollowEachOtherWithoutGaps)
{
    const SavedGameFile game = SmallSavedGame();
    const std::vector<std::uint8_t> bytes = SerializeSavedGame(game);
    const Blocks b = BlockOffsets(game);
    ASSERT_EQ(bytes.size(), b.end);
    // Bytes 10 to 13 hold the version, 2 here; the damage cases refuse versions 1 and 3.
    EXPECT_EQ(std::memcmp(bytes.data(), "mvpuzgam\0\0\2\0\0\0", 14), 0);
    EXPECT_EQ(bytes[453], 1);  // preview included
    EXPECT_EQ(bytes[454], 1);  // motif included
    EXPECT_EQ(bytes[b.preview], 'B');
    EXPECT_EQ(bytes[b.motif], 'B');
    EXPECT_EQ(bytes[b.pieces + 4], 1);  // EdgeRight of piece 1
    EXPECT_EQ(bytes[b.field + 57], 2);  // PieceNo of field record 2
    EXPECT_EQ(bytes[b.store], 4);       // first store entry
    // Bytes 16 to 19 of the shapes header hold the curve count, 2 here, which the curve count case
    // below overwrites.
    EXPECT_EQ(std::memcmp(bytes.data() + b.shapes, "MVPZ\1\1\1\1x\0\0\0\0\0\0\0\2\0\0\0", 20), 0);
    EXPECT_EQ(bytes[b.shapes + 20], ' ');
}

TEST(SavedGameFile, WithoutPicturesThePiecesStartRightAfterTheHeader)
{
    const SavedGameFile game = SmallSavedGame(false);
    const std::vector<std::uint8_t> bytes = SerializeSavedGame(game);
    EXPECT_EQ(bytes[453], 0);
    EXPECT_EQ(bytes[454], 0);
    // With neither picture written, piece 1's EdgeRight sits at 459 + 4.
    EXPECT_EQ(bytes[459 + 4], 1);
}

TEST(SavedGameFile, ParsingGivesBackEveryBlock)
{
    const SavedGameFile game = SmallSavedGame();
    const std::vector<std::uint8_t> bytes = SerializeSavedGame(game);
    auto parsed = Judge(bytes);
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->Preview, game.Preview);
    EXPECT_EQ(parsed->Motif, game.Motif);
    EXPECT_EQ(parsed->Store, game.Store);
    EXPECT_EQ(parsed->Curves, game.Curves);
    EXPECT_EQ(ReadShortString(parsed->Header.PlayerName, 65), "Anna");
    // Serializing the parsed game reproduces the input exactly.
    EXPECT_EQ(SerializeSavedGame(*parsed), bytes);
}

TEST(SavedGameFile, BlocksViewThePicturesInPlace)
{
    for (const bool pictures : {true, false}) {
        const SavedGameFile game = SmallSavedGame(pictures);
        const std::vector<std::uint8_t> bytes = SerializeSavedGame(game);
        const Blocks b = BlockOffsets(game);
        // The block parse leaves the pictures in the input buffer: Tables holds empty picture
        // vectors, and Preview and Motif view the bytes, so the buffer must outlive them.
        auto blocks = ParseSavedGameBlocks(bytes);
        ASSERT_TRUE(blocks) << blocks.error();
        EXPECT_TRUE(blocks->Tables.Preview.empty());
        EXPECT_TRUE(blocks->Tables.Motif.empty());
        EXPECT_EQ(blocks->Preview.size(), game.Preview.size());
        EXPECT_EQ(blocks->Motif.size(), game.Motif.size());
        // Without pictures both views are empty, so their data pointers are not compared.
        if (pictures) {
            EXPECT_EQ(blocks->Preview.data(), bytes.data() + b.preview);
            EXPECT_EQ(blocks->Motif.data(), bytes.data() + b.motif);
        }
        // Copying the views back in makes a whole game again, which must serialize to the same
        // bytes.
        SavedGameFile whole = blocks->Tables;
        whole.Preview.assign(blocks->Preview.begin(), blocks->Preview.end());
        whole.Motif.assign(blocks->Motif.begin(), blocks->Motif.end());
        EXPECT_EQ(SerializeSavedGame(whole), bytes) << "pictures " << pictures;
    }
}

TEST(SavedGameFile, TruncationAtAnyBlockBoundaryIsRefused)
{
    const SavedGameFile game = SmallSavedGame();
    const std::vector<std::uint8_t> bytes = SerializeSavedGame(game);
    const Blocks b = BlockOffsets(game);
    // The cuts fall at each block start, just inside the header, preview, motif and shapes, and
    // one byte before the field block and the end.
    for (std::size_t cut : {std::size_t{0}, std::size_t{458}, b.preview, b.preview + 13, b.motif, b.motif + 60,
                            b.pieces, b.field - 1, b.field, b.store, b.shapes, b.shapes + 20, b.curves, b.end - 1}) {
        std::vector<std::uint8_t> cutBytes(bytes.begin(), bytes.begin() + cut);
        auto result = Judge(cutBytes);
        ASSERT_FALSE(result) << "cut at " << cut;
        // Each cut must be reported as the file ending early, not as some later inconsistency.
        EXPECT_NE(result.error().message.find("ends before"), std::string::npos) << cut << ": " << result.error();
    }
}

TEST(SavedGameFile, DamagedFilesAreRefusedWithTheReason)
{
    const SavedGameFile game = SmallSavedGame();
    const Blocks b = BlockOffsets(game);
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* reason;  // a part of the message
    };
    // Offsets 429, 433, 441, 445 and 449 hold segment size, effect depth, piece, store and field
    // count. In a field record, +20, +24, +28 and +32 are the top, right, bottom and left links.
    // b.preview + 2 is the size field of the preview's bitmap header, and 19 at offset 411 leaves
    // a motif whose grid gives only 2 pieces.
    const Case cases[] = {
        {"version 3", [](auto& f) { Poke<std::int32_t>(f, 10, 3); }, "version 3"},
        {"piece count too large", [](auto& f) { Poke<std::int32_t>(f, 441, 20001); }, "piece count 20001"},
        {"store count too large", [](auto& f) { Poke<std::int32_t>(f, 445, 5); }, "store count 5"},
        {"field count negative", [](auto& f) { Poke<std::int32_t>(f, 449, -1); }, "field count -1"},
        {"field count huge", [](auto& f) { Poke<std::int32_t>(f, 449, 0x7FFFFFFF); }, "field count"},
        {"counts short of the pieces",
         [&](auto& f) {
             Poke<std::int32_t>(f, 445, 1);  // the last store entry now reads as the shapes header
             f.erase(f.begin() + b.store + 4, f.begin() + b.store + 8);
         },
         "do not add up"},
        {"preview size too large", [&](auto& f) { Poke<std::uint32_t>(f, b.preview + 2, 1u << 30); },
         "preview picture"},
        {"preview size too small", [&](auto& f) { Poke<std::uint32_t>(f, b.preview + 2, 10); }, "too small"},
        {"curve count too large", [&](auto& f) { Poke<std::int32_t>(f, b.shapes + 16, 256); }, "curves"},
        {"a byte after the curves", [](auto& f) { f.push_back(0); }, "follow the last curve"},
        {"a piece twice", [&](auto& f) { Poke<std::int32_t>(f, b.store, 1); }, "piece 1 a second time"},
        {"a piece out of range", [&](auto& f) { Poke<std::int32_t>(f, b.store + 4, 5); }, "piece 5"},
        {"a link out of range", [&](auto& f) { Poke<std::int32_t>(f, b.field + 24, 3); }, "record 3 of 2"},
        {"a link to itself", [&](auto& f) { Poke<std::int32_t>(f, b.field + 24, 1); }, "record 1 of 2"},
        {"a link not returned", [&](auto& f) { Poke<std::int32_t>(f, b.field + 57 + 32, 0); }, "does not link back"},
        {"a link between strangers",
         [&](auto& f) {
             Poke<std::int32_t>(f, b.field + 24, 0);  // 1 right -> none
             Poke<std::int32_t>(f, b.field + 28, 2);  // 1 bottom -> 2
             Poke<std::int32_t>(f, b.field + 57 + 32, 0);
             Poke<std::int32_t>(f, b.field + 57 + 20, 1);  // 2 top -> 1
         },
         "not its neighbour"},
        {"an edge naming a missing curve", [&](auto& f) { Poke<std::int32_t>(f, b.pieces + 4, 3); },
         "edge reference 3"},
        {"an edge reference of 64", [&](auto& f) { Poke<std::int32_t>(f, b.pieces + 4, 64); }, "edge reference 64"},
        {"neighbours not sharing a side", [&](auto& f) { Poke<std::int32_t>(f, b.pieces + 4, 2); }, "do not share"},
        {"a straight inner side", [&](auto& f) { Poke<std::int32_t>(f, b.pieces + 4, 0); }, "straight"},
        {"a piece in the wrong cell", [&](auto& f) { Poke<std::int32_t>(f, b.pieces + 28 + 20, 0); }, "cell"},
        {"segment size 0", [](auto& f) { Poke<std::int32_t>(f, 429, 0); }, "segment size 0"},
        {"effect depth 11", [](auto& f) { Poke<std::int32_t>(f, 433, 11); }, "effect depth 11"},
        {"a motif too small for the pieces", [](auto& f) { Poke<std::int32_t>(f, 411, 19); }, "gives 2 pieces"},
        {"a curve point far away", [&](auto& f) { Poke<std::int32_t>(f, b.curves, -2000000000); }, "curve 1"},
        {"a field record far away", [&](auto& f) { Poke<std::int32_t>(f, b.field + 4, 2000000000); }, "far outside"},
        {"a field record at the lowest int", [&](auto& f) { Poke<std::int32_t>(f, b.field + 8, INT32_MIN); },
         "far outside"},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so only one change is judged at a time.
        std::vector<std::uint8_t> bytes = SerializeSavedGame(game);
        c.damage(bytes);
        auto result = Judge(bytes);
        ASSERT_FALSE(result) << c.name;
        // Only part of the message is matched, so the wording around the reason may change.
        EXPECT_NE(result.error().message.find(c.reason), std::string::npos) << c.name << ": " << result.error();
    }
}
