/*
 * Group operations on field records, each a ForEachLinked walk that keeps its visited flag in one
 * mark byte of the records. Also compacts the field by removing marked records and renumbering
 * links, and sets or clears one mark over all records.
 */
#include "game/play/FieldGroups.h"

#include "game/play/FieldArithmetic.h"

namespace tesselino {

int LinkedRecord(const GameState& game, const FieldPiece& r, Direction d)
{
    const int o = LinkOf(r, d);
    // A link naming no record counts as no link, so walks stop there.
    return o >= 1 && o <= game.FieldCount ? o : 0;
}

bool IsSinglePiece(const GameState& game, int k)
{
    const FieldPiece& r = game.Field[k];
    // Reads the raw links, so a link out of range still counts as a join here.
    return r.LinkTop == 0 && r.LinkRight == 0 && r.LinkBottom == 0 && r.LinkLeft == 0;
}

namespace {

// Marks every record reachable from a with mark, treating a set mark as
// visited, and counts the records marked.
int FloodMark(GameState& game, int a, std::uint8_t FieldPiece::*mark)
{
    // A start that is already marked counts as 0. This check is needed because ForEachLinked
    // enters the start whatever its claim answers.
    if (a < 1 || a > game.FieldCount || game.Field[a].*mark)
        return 0;
    int count = 0;
    ForEachLinked(game, a, kLinkOrder, mark, [&count](const LinkedStep&) { ++count; });
    return count;
}

}  // namespace

void MarkGroup(GameState& game, int a)
{
    FloodMark(game, a, &FieldPiece::MovedMark);
}

int CountConnected(GameState& game, int a)
{
    return FloodMark(game, a, &FieldPiece::VisitMark);
}

void LiftGroup(GameState& game, int k)
{
    FloodMark(game, k, &FieldPiece::RedrawMark);
}

void PlaceGroup(GameState& game, int a)
{
    static constexpr std::array<Direction, 4> order{Direction::Top, Direction::Bottom, Direction::Right,
                                                    Direction::Left};
    const int s = game.SegmentSize;
    ForEachLinked(game, a, order, &FieldPiece::AlignMark, [&game, s](const LinkedStep& step) {
        // The start keeps its position. Every other record is set one segment from the record it
        // was reached from: from.X = 100, side Right, s = 40 gives to.X = 140, wrapping on
        // overflow.
        if (step.from == 0)
            return;
        const FieldPiece& from = game.Field[step.from];
        FieldPiece& to = game.Field[step.record];
        to.X = AddWrapped(from.X, ColumnStep(step.side) * s);
        to.Y = AddWrapped(from.Y, RowStep(step.side) * s);
    });
}

std::vector<int> RemoveMarkedRecords(GameState& game, std::uint8_t FieldPiece::*mark)
{
    std::vector<int> renumbered(static_cast<std::size_t>(game.FieldCount) + 1, 0);
    int kept = 0;
    for (int k = 1; k <= game.FieldCount; ++k) {
        if (game.Field[k].*mark)
            continue;
        renumbered[static_cast<std::size_t>(k)] = ++kept;
        // kept <= k, so a copy never overwrites a record not yet read.
        if (kept != k)
            game.Field[kept] = game.Field[k];
    }
    const auto follow = [&](std::int32_t link) {
        // Links to kept records get their new numbers, links to removed records become 0, and
        // out-of-range links stay unchanged. Removing record 2 of 4 maps 3 to 2 and 4 to 3.
        return link >= 1 && link < static_cast<std::int32_t>(renumbered.size())
                   ? renumbered[static_cast<std::size_t>(link)]
                   : link;
    };
    // Set before rewriting links so the loop covers only the kept records.
    game.FieldCount = kept;
    for (int k = 1; k <= kept; ++k) {
        FieldPiece& r = game.Field[k];
        r.LinkTop = follow(r.LinkTop);
        r.LinkRight = follow(r.LinkRight);
        r.LinkBottom = follow(r.LinkBottom);
        r.LinkLeft = follow(r.LinkLeft);
    }
    return renumbered;
}

void ClearMark(GameState& game, std::uint8_t FieldPiece::*mark)
{
    for (int i = 1; i <= game.FieldCount; ++i)
        game.Field[i].*mark = 0;
}

void SetMarkWhere(GameState& game, std::uint8_t FieldPiece::*mark, std::uint8_t FieldPiece::*where)
{
    for (int i = 1; i <= game.FieldCount; ++i)
        game.Field[i].*mark = game.Field[i].*where ? 1 : 0;
}

}  // namespace tesselino
