#pragma once
// The join walk of a drop: links the dropped group to every group that fits
// and snaps the joining records into place.
#include <vector>

#include "game/engine/GameState.h"
#include "game/play/ConnectionIndex.h"

namespace tesselino {

class GroupJoiner {
public:
    // Fast: the fit tests go through the grid index and the walk skips the
    // fit test of records joined on all four sides. Reference: the plain
    // walk, every fit test scanning the whole field; the fast walk is
    // tested equal to it.
    enum class Mode { Fast, Reference };

    GroupJoiner(GameState& game, int tolerance, Mode mode = Mode::Fast);

    Connection FindConnection(int a) const;

    // From record a: while a fit is found, mark the partner's group
    // (MovedMark), link the two, remember a's place before its first snap in
    // PrevX/PrevY and snap a next to the partner, then continue from the
    // partner; afterwards continue through a's links top, right, bottom,
    // left. Records with VisitMark are not entered; the caller clears it.
    void JoinGroup(int a);

private:
    void JoinGroupPlain(int start);
    void JoinGroupFast(int start);
    void Join(int a, const Connection& c);

    GameState& game_;
    int tolerance_;
    Mode mode_;
    ConnectionIndex index_;
};

}  // namespace tesselino
