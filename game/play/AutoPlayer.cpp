/*
 * Solves the running game by sending synthetic mouse events to the PlaySurface. Play first clears
 * the store of single pieces and parks every field group below the field in lanes of its own. It
 * then drags each group by its topmost piece to its solved place and takes every store piece with
 * a click and a drop. SolvedPlace and Origin give target positions, and Jitter offsets each target
 * within the snap tolerance. report_ collects the counts as events are sent.
 */
#include "game/play/AutoPlayer.h"

#include <algorithm>
#include <vector>

#include "game/engine/PieceMask.h"
#include "game/play/FieldGroups.h"

namespace tesselino {

Point AutoPlayer::Origin() const
{
    const int s = game_.SegmentSize;
    const int m = game_.PieceMargin();
    // Centres the grid on the field, pinned to 0 when the grid is wider or taller, and shifts by
    // the margin to get the box corner. For a 1000-wide field, 10 columns of 80 and margin 20, x =
    // 100 - 20 = 80.
    return {std::max(0, (GameState::kFieldWidth - game_.Columns() * s) / 2) - m,
            std::max(0, (GameState::kFieldHeight - game_.Rows() * s) / 2) - m};
}

Point AutoPlayer::SolvedPlace(int pieceNo) const
{
    const Point origin = Origin();
    const PieceRecord& p = game_.Pieces[pieceNo];
    return {origin.x + p.Column * game_.SegmentSize, origin.y + p.Row * game_.SegmentSize};
}

Point AutoPlayer::Jitter(int pieceNo) const
{
    // A few pixels off on each axis, always less than the snap tolerance.
    const int j = std::clamp(surface_.SnapTolerance() - 1, 0, 3);
    const int span = 2 * j + 1;
    return {pieceNo * 5 % span - j, pieceNo * 3 % span - j};
}

void AutoPlayer::Count(const SurfaceResponse& response)
{
    // Only congratulation requests are counted from a response; other response fields are ignored
    // here.
    if (response.congratulate)
        ++report_.congratulations;
}

Result<Point> AutoPlayer::PointOnTop(int record)
{
    const FieldPiece r = game_.Field[record];
    const Picture mask = MakePieceMask(game_, r.PieceNo);
    const int b = game_.PieceBoxSize();
    const int centre = game_.PieceMargin() + game_.SegmentSize / 2;
    // A point qualifies when it lies inside the box, on the mask's 0 pixels, and the surface's own
    // hit test names this record there, which rules out spots covered by another piece.
    const auto hits = [&](int x, int y) {
        return x > 0 && y > 0 && x < b && y < b && mask.pixel(x, y) == 0 &&
               surface_.HitTestField(r.X + x, r.Y + y) == record;
    };
    // The segment centre is tried first. Otherwise the box is scanned row by row, so the failure
    // below means no visible point of the piece exists.
    if (hits(centre, centre))
        return Point{r.X + centre, r.Y + centre};
    for (int y = 1; y < b; ++y)
        for (int x = 1; x < b; ++x)
            if (hits(x, y))
                return Point{r.X + x, r.Y + y};
    return Fail("piece " + std::to_string(r.PieceNo) + " cannot be grabbed anywhere");
}

Result<void> AutoPlayer::MoveGroup(int record, Point boxTarget)
{
    const Point grab = TRY(PointOnTop(record));
    // The grab's offset from the box corner is kept so that releasing at boxTarget + offset puts
    // the box corner exactly on boxTarget.
    const Point at{grab.x - game_.Field[record].X, grab.y - game_.Field[record].Y};
    surface_.feldPaintBoxMouseDown(MouseButton::Left, grab.x, grab.y, 0, 0);
    if (surface_.CarriedPiece() != record)
        return Fail("piece " + std::to_string(game_.Field[record].PieceNo) + " could not be picked up");
    const Point release{boxTarget.x + at.x, boxTarget.y + at.y};
    surface_.feldPaintBoxMouseMove(release.x, release.y, 0, 0);
    Count(surface_.feldPaintBoxMouseUp(MouseButton::Left, release.x, release.y, 0, 0));
    // The move is counted once the release has been sent, even when the check below then fails.
    ++report_.groupMoves;
    if (surface_.CarriedPiece() != 0)
        return Fail("a group could not be put down");
    return {};
}

Result<void> AutoPlayer::TakeAndDrop(int pieceNo)
{
    const Picture mask = MakePieceMask(game_, pieceNo);
    const int b = game_.PieceBoxSize();
    const int centre = game_.PieceMargin() + game_.SegmentSize / 2;
    Point inside{centre, centre};
    // The outer loop stops as soon as inside holds a mask-0 pixel. The break only leaves the inner
    // loop, and the outer condition then ends the search.
    for (int y = 0; y < b && mask.pixel(inside.x, inside.y) != 0; ++y)
        for (int x = 0; x < b; ++x)
            if (mask.pixel(x, y) == 0) {
                inside = {x, y};
                break;
            }
    // The click is in box coordinates in the store strip. Play always passes Store[1], with the
    // strip scrolled to its start and one box high.
    Count(surface_.teilePaintBoxMouseDown(MouseButton::Left, inside.x, inside.y, 0));
    ++report_.storeClicks;
    if (surface_.CarriedPiece() == 0)
        return Fail("piece " + std::to_string(pieceNo) + " could not be taken from the store");
    // Held at the middle of its box: click where that middle belongs.
    const Point place = SolvedPlace(pieceNo);
    const Point off = Jitter(pieceNo);
    const Point at{place.x + off.x + b / 2, place.y + off.y + b / 2};
    Count(surface_.feldPaintBoxMouseDown(MouseButton::Left, at.x, at.y, 0, 0));
    Count(surface_.feldPaintBoxMouseUp(MouseButton::Left, at.x, at.y, 0, 0));
    if (surface_.CarriedPiece() != 0)
        return Fail("piece " + std::to_string(pieceNo) + " could not be put down");
    return {};
}

Result<AutoplayReport> AutoPlayer::Play()
{
    // Cleared first, so each call reports only its own events, even when it fails early.
    report_ = {};
    if (!game_.Running)
        return Fail("no game is running");
    // Jitter's offsets are only below the tolerance when it is at least 1; at 1 every drop lands
    // exactly on its place.
    if (surface_.SnapTolerance() < 1)
        return Fail("no piece snaps in at this snap tolerance");
    surface_.EndCarry();
    // With the view covering the whole field from its origin, the coordinates sent below are field
    // coordinates.
    surface_.SetFieldViewSize(GameState::kFieldWidth, GameState::kFieldHeight);
    surface_.SetFieldScroll(0, 0);
    const int b = game_.PieceBoxSize();
    surface_.SetStoreViewSize(4 * b, b);
    surface_.SetStoreScroll(0);
    // A finished game returns a zero report, but only after the views have been set.
    if (game_.Finished)
        return report_;

    // Single pieces go back to the store. Groups are parked below the field,
    // topmost first, so that each one's topmost piece lies uncovered when it
    // is grabbed; then each is carried to its place.
    bool anySingle = false;
    for (int k = 1; k <= game_.FieldCount; ++k)
        anySingle |= IsSinglePiece(game_, k);
    if (anySingle)
        Count(surface_.ReturnSinglePiecesFromMenu());
    std::vector<int> tops;  // the topmost record of each group
    // Indexed by record number 1..FieldCount. Every member of a walked group is marked, so each
    // group is walked once, from its lowest record.
    std::vector<char> seen(static_cast<std::size_t>(game_.FieldCount) + 1, 0);
    for (int k = 1; k <= game_.FieldCount; ++k) {
        if (seen[static_cast<std::size_t>(k)])
            continue;
        int top = k;
        WalkGroupWithOffsets(game_, k, [&](int member, int, int) {
            seen[static_cast<std::size_t>(member)] = 1;
            if (game_.Field[member].Stamp > game_.Field[top].Stamp)
                top = member;
        });
        tops.push_back(top);
    }
    // Groups sorted by their top piece's Stamp, highest first, set both the parking order and the
    // carrying order below.
    std::sort(tops.begin(), tops.end(), [this](int a, int c) { return game_.Field[a].Stamp > game_.Field[c].Stamp; });
    // Parked by hand, not dropped: a drop keeps a group on the field. The
    // groups leave the field picture first. Moving groups changes no record
    // number. Each lane holds the whole puzzle's height, so parked groups
    // neither overlap nor join.
    for (int k = 1; k <= game_.FieldCount; ++k)
        game_.Field[k].RedrawMark = 1;
    surface_.RedrawField();
    ClearMark(game_, &FieldPiece::RedrawMark);
    // Worked example: 10 rows of 80 with a box of 120 give a lane of 800 + 240 + 100 = 1140. Group
    // i's top piece goes 1140 * (i + 1) below the field height at its solved x.
    const int lane = game_.Rows() * game_.SegmentSize + 2 * b + 100;
    for (std::size_t i = 0; i < tops.size(); ++i) {
        const Point place = SolvedPlace(game_.Field[tops[i]].PieceNo);
        const int below = GameState::kFieldHeight + lane * static_cast<int>(i + 1);
        // Before each placement only the top record is marked, and that marked record is what
        // PlaceGroup receives.
        ClearMark(game_, &FieldPiece::AlignMark);
        game_.Field[tops[i]].X = place.x;
        game_.Field[tops[i]].Y = place.y + below;
        game_.Field[tops[i]].AlignMark = 1;
        PlaceGroup(game_, tops[i]);
    }
    ClearMark(game_, &FieldPiece::AlignMark);
    for (int top : tops) {
        const int pieceNo = game_.Field[top].PieceNo;
        const Point place = SolvedPlace(pieceNo);
        const Point off = Jitter(pieceNo);
        TRY(MoveGroup(top, {place.x + off.x, place.y + off.y}));
    }
    // Each successful TakeAndDrop removes a piece from the store, and a failure leaves through
    // TRY, so the loop cannot repeat on a stuck piece.
    while (game_.StoreCount > 0)
        TRY(TakeAndDrop(game_.Store[1]));

    // All events went through, yet the surface did not declare completion, for example when a drop
    // did not snap.
    if (!game_.Finished)
        return Fail("the puzzle was not finished");
    return report_;
}

}  // namespace tesselino
