#pragma once
// Drawing of the field picture: one piece or a group on top, and the
// repair of the squares of marked records. Groups lying on one grid are
// drawn and repaired through their regions, piece by piece otherwise; both
// give the same pixels.
#include <utility>
#include <vector>

#include "game/engine/GameState.h"
#include "game/play/DirtyRect.h"
#include "game/play/FieldBackground.h"
#include "game/play/GroupRegions.h"
#include "game/play/LooseOutlines.h"
#include "game/play/PieceShapes.h"
#include "platform/Geometry.h"

namespace tesselino {

class FieldPainter {
public:
    FieldPainter(GameState& game, PieceShapes& shapes, GroupRegions& groups, FieldBackground& background,
                 LooseOutlines& outlines)
        : game_(game), shapes_(shapes), groups_(groups), background_(background), outlines_(outlines)
    {
    }

    // LoadFieldBackground over the whole field, or inside clip.
    void LoadFieldBackground(const Region* clip = nullptr)
    {
        background_.Paint(game_.FieldPicture, clip);
        Touch(clip ? clip->bounds() : Rect{0, 0, game_.FieldPicture.width(), game_.FieldPicture.height()});
    }

    // DrawFieldPiece: record k on top of everything, with a new stamp; a
    // piece of no group gets its rim while loose pieces are outlined.
    void DrawFieldPiece(int k);
    // DrawFieldPiece for every record with mark, in record order.
    void DrawMarkedPieces(std::uint8_t FieldPiece::*mark);

    // The records with mark as if drawn on top, in record order, where the
    // picture already shows them so.
    void StampMarkedPieces(std::uint8_t FieldPiece::*mark);

    // RedrawField: repaints the squares (side b + 1) of the records with
    // RedrawMark, or the whole field when none has it: background, then
    // every record with neither RedrawMark nor MovedMark in stamp order,
    // renumbering their stamps. Sets Visible and Painted as it goes.
    void RedrawField();

    // The part of FieldPicture drawn since the last call (for a zoomed view).
    Rect TakeDirty() { return std::exchange(dirty_, Rect{}); }

private:
    void Touch(const Rect& r) { dirty_ = UniteRects(dirty_, r); }
    // The repair area of the marked records.
    Region RepairArea(bool& anyMarked);
    // How records[from..] begin: with a whole group lying on one grid
    // (whole = true, count its size), or with count records that must be
    // drawn piece by piece.
    struct Run {
        bool whole;
        std::size_t count;
    };
    Run RunAt(const std::vector<int>& records, std::size_t from) const;
    void DrawGroup(int k, const Region* clip);
    void DrawPiece(const FieldPiece& r, int k, const Region* clip);

    GameState& game_;
    PieceShapes& shapes_;
    GroupRegions& groups_;
    FieldBackground& background_;
    LooseOutlines& outlines_;
    Rect dirty_{};
    std::vector<Rect> squares_;
    std::vector<int> records_;
    // Per group scratch of RepairArea.
    std::vector<int> markedCount_;
    std::vector<Point> markedOffset_;
    std::vector<char> markedState_;
};

}  // namespace tesselino
