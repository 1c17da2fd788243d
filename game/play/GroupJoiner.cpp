#include "game/play/GroupJoiner.h"

#include "game/play/FieldArithmetic.h"
#include "game/play/FieldGroups.h"
#include "game/play/FindConnection.h"

namespace tesselino {

GroupJoiner::GroupJoiner(GameState& game, int tolerance, Mode mode) : game_(game), tolerance_(tolerance), mode_(mode)
{
    if (mode_ == Mode::Fast)
        index_.Rebuild(game_);
}

Connection GroupJoiner::FindConnection(int a) const
{
    return mode_ == Mode::Fast ? index_.Find(game_, a, tolerance_) : FindConnectionScan(game_, a, tolerance_);
}

void GroupJoiner::Join(int a, const Connection& c)
{
    const int o = c.record;
    MarkGroup(game_, o);
    FieldPiece& ra = game_.Field[a];
    FieldPiece& ro = game_.Field[o];
    SetLink(ra, c.direction, o);
    SetLink(ro, Opposite(c.direction), a);
    if (ra.PrevX == FieldPiece::kNoPlace)
        ra.PrevX = ra.X;
    if (ra.PrevY == FieldPiece::kNoPlace)
        ra.PrevY = ra.Y;
    // a takes its place beside o: o lies one cell away in direction d.
    const int s = game_.SegmentSize;
    ra.X = AddWrapped(ro.X, -ColumnStep(c.direction) * s);
    ra.Y = AddWrapped(ro.Y, -RowStep(c.direction) * s);
}

void GroupJoiner::JoinGroup(int start)
{
    if (start < 1 || start > game_.FieldCount)
        return;
    if (mode_ == Mode::Fast)
        JoinGroupFast(start);
    else
        JoinGroupPlain(start);
}

void GroupJoiner::JoinGroupPlain(int start)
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
    static constexpr Direction linkOrder[4] = {Direction::Top, Direction::Right, Direction::Bottom, Direction::Left};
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

void GroupJoiner::JoinGroupFast(int start)
{
    // The plain walk's order, with less bookkeeping: a record is marked
    // visited when it is entered, so visited records get no frame, and only
    // records with a free side search for fits (every fit needs one). The
    // inside of a big group costs four link reads per record.
    struct Frame {
        int record;
        int link;  // -1 while searching fits, then the next link index
    };
    FieldPiece* const field = &game_.Field[0];
    const int count = game_.FieldCount;
    if (field[start].VisitMark)
        return;
    std::vector<Frame> stack{{start, -1}};
    field[start].VisitMark = 1;
    while (!stack.empty()) {
        Frame& f = stack.back();
        const int a = f.record;
        const FieldPiece& r = field[a];
        int o = 0;
        if (f.link < 0) {
            const bool free = r.LinkTop == 0 || r.LinkRight == 0 || r.LinkBottom == 0 || r.LinkLeft == 0;
            if (const Connection c = free ? index_.Find(game_, a, tolerance_) : Connection{}) {
                Join(a, c);
                o = c.record;  // a searches again once the partner is done
            } else {
                f.link = 0;
            }
        }
        if (o == 0) {
            // Links are read when their turn comes: deeper joins may add some.
            switch (f.link++) {
            case 0: o = r.LinkTop; break;
            case 1: o = r.LinkRight; break;
            case 2: o = r.LinkBottom; break;
            case 3: o = r.LinkLeft; break;
            default: stack.pop_back(); continue;
            }
        }
        if (o >= 1 && o <= count && !field[o].VisitMark) {
            field[o].VisitMark = 1;
            stack.push_back({o, -1});  // f may dangle from here
        }
    }
}

}  // namespace tesselino
