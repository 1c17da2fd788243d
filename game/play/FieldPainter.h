#pragma once
// Drawing of the field picture: one piece on top, and the repair of the
// squares of marked records.
#include <vector>

#include "game/engine/GameState.h"
#include "game/play/FieldBackground.h"
#include "game/play/PieceShapes.h"
#include "platform/Geometry.h"

namespace tesselino {

class FieldPainter {
public:
    FieldPainter(GameState& game, PieceShapes& shapes, FieldBackground& background)
        : game_(game), shapes_(shapes), background_(background)
    {
    }

    // LoadFieldBackground over the whole field, or inside clip.
    void LoadFieldBackground(const Region* clip = nullptr) { background_.Paint(game_.FieldPicture, clip); }

    // DrawFieldPiece: record k on top of everything, with a new stamp.
    void DrawFieldPiece(int k);

    // RedrawField: repaints the squares (side b + 1) of the records with
    // RedrawMark, or the whole field when none has it: background, then
    // every record with neither RedrawMark nor MovedMark in stamp order,
    // renumbering their stamps. Sets Visible and Painted as it goes.
    void RedrawField();

private:
    GameState& game_;
    PieceShapes& shapes_;
    FieldBackground& background_;
    std::vector<Rect> squares_;
};

}  // namespace tesselino
