#include "game/persistence/SavedGameCheck.h"

#include <vector>

#include "game/engine/EdgeCurves.h"
#include "game/engine/PieceLimits.h"
#include "game/engine/ShapesFile.h"

namespace tesselino {

namespace {

std::string Num(long long v)
{
    return std::to_string(v);
}

// Far beyond anything the game produces, and small enough that field
// arithmetic cannot overflow.
constexpr int kMaxFieldCoordinate = 1000000;

// -limit..limit, without taking the absolute value of the most negative int.
bool Within(std::int32_t v, int limit)
{
    return v >= -limit && v <= limit;
}

bool NamesFileCurve(std::int32_t r, int curveCount)
{
    if (r == 0)
        return true;
    if (r < 0 || r > 127)
        return false;
    const int c = r & (kMirrorFlag - 1);
    return c >= 1 && c <= curveCount;
}

std::int32_t Opposite(std::int32_t r)
{
    return r ^ kMirrorFlag;
}

}  // namespace

Result<void> CheckSavedGame(const SavedGameFile& game)
{
    const SavedGameHeader& h = game.Header;
    const int n = static_cast<int>(game.Pieces.size());

    // Parameters within the new game dialog's ranges: the piece box, the
    // relief and the store strip are sized from them.
    if (h.SegmentSize < 10 || h.SegmentSize > 120)
        return Fail("segment size " + Num(h.SegmentSize) + " is outside 10..120");
    if (h.EffectDepth < 1 || h.EffectDepth > 10)
        return Fail("effect depth " + Num(h.EffectDepth) + " is outside 1..10");

    // A puzzle has 4 to 20000 pieces, each either in the store or on the field.
    if (n < kMinPieces || n > kMaxPieces)
        return Fail("piece count " + Num(n) + " is outside 4..20000");
    if (game.Store.size() + game.Field.size() != static_cast<std::size_t>(n))
        return Fail("store count " + Num(game.Store.size()) + " and field count " + Num(game.Field.size()) +
                    " do not add up to the piece count " + Num(n));

    // Every piece exactly once, in the store or as a field record.
    std::vector<char> seen(static_cast<std::size_t>(n) + 1, 0);
    auto place = [&](std::int32_t piece, const std::string& where) -> Result<void> {
        if (piece < 1 || piece > n)
            return Fail(where + " names piece " + Num(piece) + ", outside 1.." + Num(n));
        if (seen[piece])
            return Fail(where + " names piece " + Num(piece) + " a second time");
        seen[piece] = 1;
        return {};
    };
    for (std::size_t i = 0; i < game.Store.size(); ++i)
        TRY(place(game.Store[i], "store position " + Num(i + 1)));
    for (std::size_t i = 0; i < game.Field.size(); ++i)
        TRY(place(game.Field[i].PieceNo, "field record " + Num(i + 1)));

    // Field positions stay in a range where box arithmetic cannot overflow.
    const int fieldCount = static_cast<int>(game.Field.size());
    for (int k = 1; k <= fieldCount; ++k) {
        const FieldPiece& f = game.Field[k - 1];
        if (!Within(f.X, kMaxFieldCoordinate) || !Within(f.Y, kMaxFieldCoordinate))
            return Fail("field record " + Num(k) + " lies at (" + Num(f.X) + ", " + Num(f.Y) +
                        "), far outside the field");
    }

    // Links name existing field records other than their own, and are
    // symmetric: a's right link b means b's left link a, likewise top/bottom.
    for (int k = 1; k <= fieldCount; ++k) {
        const FieldPiece& f = game.Field[k - 1];
        const std::int32_t links[4] = {f.LinkTop, f.LinkRight, f.LinkBottom, f.LinkLeft};
        static const char* names[4] = {"top", "right", "bottom", "left"};
        for (int side = 0; side < 4; ++side) {
            const std::int32_t other = links[side];
            if (other == 0)
                continue;
            if (other < 0 || other > fieldCount || other == k)
                return Fail("field record " + Num(k) + " has its " + names[side] + " link to record " + Num(other) +
                            " of " + Num(fieldCount));
            const FieldPiece& g = game.Field[other - 1];
            const std::int32_t back[4] = {g.LinkBottom, g.LinkLeft, g.LinkTop, g.LinkRight};
            if (back[side] != k)
                return Fail("field record " + Num(k) + " links " + names[side] + " to record " + Num(other) +
                            ", which does not link back");
        }
    }

    // Edge references name curves of the file: 0, c or 64 + c with c in
    // 1..min(curve count, 63).
    const int curveCount = game.Curves.CurveCount();
    for (int i = 1; i <= n; ++i) {
        const PieceRecord& p = game.Pieces[i - 1];
        for (std::int32_t r : {p.EdgeTop, p.EdgeRight, p.EdgeBottom, p.EdgeLeft})
            if (!NamesFileCurve(r, curveCount))
                return Fail("piece " + Num(i) + " has edge reference " + Num(r) + ", but the file has " +
                            Num(curveCount) + " curves");
    }

    // Curve points stay where outline arithmetic cannot overflow.
    for (int c = 1; c <= curveCount; ++c)
        for (const CurvePoint& pt : game.Curves[c].P)
            if (!Within(pt.x, kMaxCurveCoordinate) || !Within(pt.y, kMaxCurveCoordinate))
                return Fail("curve " + Num(c) + " has the point (" + Num(pt.x) + ", " + Num(pt.y) +
                            "), far outside the edge space");
    return {};
}

Result<void> CheckSavedGameGrid(const SavedGameFile& game, int motifWidth, int motifHeight)
{
    const int s = game.Header.SegmentSize;
    const long long n = static_cast<long long>(game.Pieces.size());
    const int columns = s > 0 ? motifWidth / s : 0;
    const int rows = s > 0 ? motifHeight / s : 0;

    // The motif's whole cells give exactly the saved pieces.
    if (static_cast<long long>(columns) * rows != n)
        return Fail("a motif of " + Num(motifWidth) + " x " + Num(motifHeight) + " with segment size " + Num(s) +
                    " gives " + Num(static_cast<long long>(columns) * rows) + " pieces, not " + Num(n));

    // Each record sits in its own cell; drawing reads the cell from it.
    for (int i = 1; i <= n; ++i) {
        const PieceRecord& p = game.Pieces[i - 1];
        if (p.Column != (i - 1) % columns || p.Row != (i - 1) / columns)
            return Fail("piece " + Num(i) + " claims cell (" + Num(p.Column) + ", " + Num(p.Row) + ")");
    }

    // Border sides are straight, inner sides curved, and neighbours describe
    // the same line: {c, 64 + c} on each shared side.
    for (int i = 1; i <= n; ++i) {
        const PieceRecord& p = game.Pieces[i - 1];
        const bool top = p.Row == 0, bottom = p.Row == rows - 1;
        const bool left = p.Column == 0, right = p.Column == columns - 1;
        if ((p.EdgeTop == 0) != top || (p.EdgeBottom == 0) != bottom || (p.EdgeLeft == 0) != left ||
            (p.EdgeRight == 0) != right)
            return Fail("piece " + Num(i) + " has straight sides that are not on the border, or the reverse");
        if (!right && game.Pieces[i].EdgeLeft != Opposite(p.EdgeRight))
            return Fail("pieces " + Num(i) + " and " + Num(i + 1) + " do not share their side");
        if (!bottom && game.Pieces[i - 1 + columns].EdgeTop != Opposite(p.EdgeBottom))
            return Fail("pieces " + Num(i) + " and " + Num(i + columns) + " do not share their side");
    }

    // Links join true neighbours: the right link the next piece of the row,
    // the bottom link the piece below (symmetry covers the other two).
    for (std::size_t k = 0; k < game.Field.size(); ++k) {
        const FieldPiece& f = game.Field[k];
        const PieceRecord& p = game.Pieces[f.PieceNo - 1];
        if (f.LinkRight != 0 && (p.Column == columns - 1 || game.Field[f.LinkRight - 1].PieceNo != f.PieceNo + 1))
            return Fail("field record " + Num(k + 1) + " is linked right to a piece that is not its neighbour");
        if (f.LinkBottom != 0 && game.Field[f.LinkBottom - 1].PieceNo != f.PieceNo + columns)
            return Fail("field record " + Num(k + 1) + " is linked below to a piece that is not its neighbour");
    }
    return {};
}

}  // namespace tesselino
