/*
 * Checks the status text of a saved game. It is "laufend" with the laid share as a percent until
 * every piece lies on the field and is linked to its grid neighbours, and then it is "fertig".
 * Links that name no field record must not count as joins.
 */
#include "game/persistence/SavedGameStatus.h"

#include <gtest/gtest.h>

namespace tesselino {
namespace {

// A 2 x 2 game: `laid` pieces on the field, joined as the links say.
SavedGameFile FourPieces(int laid, bool joined)
{
    // Four pieces make each laid piece a quarter, so 3 laid reads 75 %.
    SavedGameFile file;
    file.Pieces.resize(4);
    for (int k = 1; k <= laid; ++k) {
        FieldPiece f;
        f.PieceNo = k;
        file.Field.push_back(f);
    }
    // Pieces that are not laid go to the store, so every piece is in exactly one place.
    for (int p = laid + 1; p <= 4; ++p)
        file.Store.push_back(p);
    // Links are only made when all four are laid, so the unjoined cases differ only in their
    // missing links.
    if (joined && laid == 4) {
        // 1 2 / 3 4
        file.Field[0].LinkRight = 2, file.Field[1].LinkLeft = 1;
        file.Field[2].LinkRight = 4, file.Field[3].LinkLeft = 3;
        file.Field[0].LinkBottom = 3, file.Field[2].LinkTop = 1;
    }
    return file;
}

TEST(SavedGameStatus, SaysRunningWithTheShareLaidOrFinished)
{
    struct Case {
        SavedGameFile file;
        const char* text;
    };
    SavedGameFile outside = FourPieces(4, true);
    outside.Field[0].LinkBottom = 99;  // a link to no record joins nothing
    outside.Field[2].LinkTop = -5;
    const Case cases[] = {
        {FourPieces(0, false), "laufend (0 %)"},
        {FourPieces(3, false), "laufend (75 %)"},
        {FourPieces(4, false), "laufend (100 %)"},
        {FourPieces(4, true), "fertig"},
        {outside, "laufend (100 %)"},
        {SavedGameFile{}, "laufend (0 %)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusText(StatusOf(c.file)), c.text) << c.file.Field.size();
}

}  // namespace
}  // namespace tesselino
