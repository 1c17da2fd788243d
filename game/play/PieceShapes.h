#pragma once
// The pixel shape of every piece of the running game, traced once and kept.
// Each shape is the region of the piece's outline with its box at (0, 0),
// the very region the engine's outline tracing gives, so drawing through a
// kept shape changes exactly the pixels that tracing afresh would. Drawing
// a group of 19,000 pieces then costs span copies only.
//
// Shapes depend on the piece records, SegmentSize and the curve table:
// call Forget() whenever a game is started or loaded. As a guard, a kept
// shape is traced again when its piece's edges or the cell size changed.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/engine/GameState.h"
#include "platform/Picture.h"
#include "platform/Region.h"

namespace tesselino {

class PieceShapes {
public:
    // Fills out with the inside of piece n's outline, box at (0, 0).
    using Tracer = std::function<void(const GameState& game, int pieceNo, Region& out)>;

    // The engine's outline region of the piece.
    static void OutlineShape(const GameState& game, int pieceNo, Region& out);

    explicit PieceShapes(Tracer tracer = OutlineShape) : tracer_(std::move(tracer)) {}

    void Forget();

    // The inside of piece n's outline with the box at (0, 0); empty for a
    // number that names no piece.
    const Region& Shape(const GameState& game, int pieceNo);

    // True when box point (x, y) of piece n is inside its shape and its box
    // (the black pixels of its b x b mask).
    bool Contains(const GameState& game, int pieceNo, int x, int y);

    // Copies piece n from PieceSheet onto target with its box at (x, y),
    // only inside its outline and, when clip is given, inside clip.
    void DrawFromSheet(const GameState& game, Picture& target, int pieceNo, int x, int y, const Region* clip = nullptr);

    // Paints the inside of piece n's outline black with its box at (x, y).
    // With insideBox, only pixels of the box change (the pixels a b x b mask
    // of the piece would blacken).
    void PaintMask(const GameState& game, Picture& target, int pieceNo, int x, int y, bool insideBox = false);

    // Appends the runs of piece n's shape inside its box, with the box at
    // (x, y), as rectangles one pixel high. False when the shape reaches out
    // of its box (those pixels are left out) or n names no piece.
    bool AppendBoxRuns(const GameState& game, int pieceNo, int x, int y, std::vector<Rect>& out);

private:
    struct Entry {
        bool traced = false;
        std::int32_t segmentSize = 0;
        std::array<std::int32_t, 4> edges{};
        Region shape;
        std::size_t boxSpans = 0;  // offset into boxSpans_
        bool withinBox = false;    // no pixel of the shape lies outside the box
    };

    // Calls f(j, left, right) for the runs of box row j inside the shape and
    // inside the box columns left .. right and rows top .. bottom.
    template <class F>
    void ForEachBoxRun(const Entry& e, int left, int right, int top, int bottom, F&& f) const;

    // The entry of a valid piece, traced if needed; null otherwise.
    const Entry* Ensure(const GameState& game, int pieceNo);

    Tracer tracer_;
    std::vector<Entry> entries_;  // by piece number
    // The shapes cut to their boxes, packed for the drawing loops: for each
    // box row, the number of spans, then each span's left and right (box
    // sides are at most 206, so bytes suffice). One block for all pieces
    // keeps a group's shapes close together in memory.
    std::vector<std::uint8_t> boxSpans_;
    Region none_;
};

}  // namespace tesselino
