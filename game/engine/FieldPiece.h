#pragma once
// A piece lying on the field: where its box is, whom it is joined to, its
// stacking stamp and the scratch marks of the walks over the field, each
// explained where it is declared. Saved games store these records byte for
// byte, so the layout is packed.
#include <cstddef>
#include <cstdint>

namespace tesselino {

#pragma pack(push, 1)
struct FieldPiece {
    // Value of PrevX / PrevY when a record did not snap in the current drop.
    static constexpr std::int32_t kNoPlace = 65535;

    std::int32_t PieceNo = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t PrevX = kNoPlace;
    std::int32_t PrevY = kNoPlace;
    std::int32_t LinkTop = 0;
    std::int32_t LinkRight = 0;
    std::int32_t LinkBottom = 0;
    std::int32_t LinkLeft = 0;
    std::uint8_t Reserved36 = 0;
    std::uint8_t Reserved37 = 0;
    std::uint8_t AlignMark = 0;  // placed by PlaceGroup relative to the walk's start
    std::uint8_t Reserved39[4] = {};
    std::int32_t Stamp = 0;
    std::uint8_t Reserved47[2] = {};
    std::uint8_t Reserved49 = 1;
    std::uint8_t Painted = 0;  // drawn on the field picture at least once
    std::uint8_t Reserved51 = 0;
    std::uint8_t RedrawMark = 0;  // off the field picture: lifted, moved or going back to the store
    std::uint8_t WalkMark = 0;    // entered by WalkGroupWithOffsets (the carried group)
    std::uint8_t Visible = 0;     // in the area the last repair drew
    std::uint8_t MovedMark = 0;   // in the dropped group or one it joined; drawn anew after the drop
    std::uint8_t VisitMark = 0;   // entered by the join walk or counted by CountConnected
};
#pragma pack(pop)

static_assert(sizeof(FieldPiece) == 57);
static_assert(offsetof(FieldPiece, PieceNo) == 0);
static_assert(offsetof(FieldPiece, X) == 4);
static_assert(offsetof(FieldPiece, Y) == 8);
static_assert(offsetof(FieldPiece, PrevX) == 12);
static_assert(offsetof(FieldPiece, PrevY) == 16);
static_assert(offsetof(FieldPiece, LinkTop) == 20);
static_assert(offsetof(FieldPiece, LinkRight) == 24);
static_assert(offsetof(FieldPiece, LinkBottom) == 28);
static_assert(offsetof(FieldPiece, LinkLeft) == 32);
static_assert(offsetof(FieldPiece, Reserved36) == 36);
static_assert(offsetof(FieldPiece, Reserved37) == 37);
static_assert(offsetof(FieldPiece, AlignMark) == 38);
static_assert(offsetof(FieldPiece, Reserved39) == 39);
static_assert(offsetof(FieldPiece, Stamp) == 43);
static_assert(offsetof(FieldPiece, Reserved47) == 47);
static_assert(offsetof(FieldPiece, Reserved49) == 49);
static_assert(offsetof(FieldPiece, Painted) == 50);
static_assert(offsetof(FieldPiece, Reserved51) == 51);
static_assert(offsetof(FieldPiece, RedrawMark) == 52);
static_assert(offsetof(FieldPiece, WalkMark) == 53);
static_assert(offsetof(FieldPiece, Visible) == 54);
static_assert(offsetof(FieldPiece, MovedMark) == 55);
static_assert(offsetof(FieldPiece, VisitMark) == 56);

}  // namespace tesselino
