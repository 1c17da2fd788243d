#include "game/play/GroupJoiner.h"

#include "game/play/FieldArithmetic.h"
#include "game/play/FieldGroups.h"
#include "game/play/FindConnection.h"

namespace tesselino {

GroupJoiner::GroupJoiner(GameState& game, int tolerance, bool useIndex)
    : game_(game), tolerance_(tolerance), useIndex_(useIndex)
{
    if (useIndex_)
        index_.Rebuild(game_);
}

Connection GroupJoiner::FindConnection(int a) const
{
    return useIndex_ ? index_.Find(game_, a, tolerance_) : FindConnectionScan(game_, a, tolerance_);
}

void GroupJoiner::Join(int a, const Connection& c)
{
    const int o = c.record;
    MarkGroup(game_, o);
    FieldPiece& ra = game_.Field[a];
    FieldPiece& ro = game_.Field[o];
    SetLink(ra, c.direction, o);
    SetLink(ro, Opposite(c.direction), a);
    if (ra.PrevX == FieldPiece::NoPlace)
        ra.PrevX = ra.X;
    if (ra.PrevY == FieldPiece::NoPlace)
        ra.PrevY = ra.Y;
    // a takes its place beside o: o lies one cell away in direction d.
    const int s = game_.SegmentSize;
    ra.X = AddWrapped(ro.X, -ColumnStep(c.direction) * s);
    ra.Y = AddWrapped(ro.Y, -RowStep(c.direction) * s);
}

void GroupJoiner::JoinGroup(int start)
{
    // The recursive walk, run on an explicit stack. A frame first searches
    // fits (each found partner is entered like a recursive call), then
    // follows its links in the order top, right, bottom, left; each link is
    // read when its turn comes, since deeper calls may have added links.
    enum Stage { Enter, Search, Links };
    struct Frame {
        int record;
        Stage stage;
        int link;  // next link index during Links
    };
    static constexpr Direction linkOrder[4] = {Direction::Top, Direction::Right,
                                               Direction::Bottom, Direction::Left};
    if (start < 1 || start > game_.FieldCount)
        return;
    std::vector<Frame> stack{{start, Enter, 0}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        switch (f.stage) {
        case Enter:
            if (game_.Field[f.record].VisitMark) {
                stack.pop_back();
                break;
            }
            game_.Field[f.record].VisitMark = 1;
            f.stage = Search;
            break;
        case Search:
            if (const Connection c = FindConnection(f.record)) {
                Join(f.record, c);
                stack.push_back({c.record, Enter, 0});  // f may dangle from here
            } else {
                f.stage = Links;
            }
            break;
        case Links:
            if (f.link == 4) {
                stack.pop_back();
                break;
            }
            if (const int o = LinkedRecord(game_, game_.Field[f.record], linkOrder[f.link++]))
                stack.push_back({o, Enter, 0});
            break;
        }
    }
}

}  // namespace tesselino
