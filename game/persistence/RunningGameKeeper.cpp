/*
 * Turns window events into hand-overs to the writer. Changed and Tick set the delay, and
 * BeforePickUp keeps a pre-carry copy in last_. Hand takes or reuses a copy and passes it on.
 * Ended drops everything.
 */
#include "game/persistence/RunningGameKeeper.h"

#include "game/engine/GameState.h"

namespace tesselino {

namespace {

bool Keepable(const GameState& game)
{
    return game.Running && !game.Finished;
}

}  // namespace

void RunningGameKeeper::Changed(std::uint32_t now)
{
    // Only the first change since the last hand-over sets the start. For example, changes at ticks
    // 1000 and 20000 make the game due at 31000, so steady play cannot postpone keeping.
    if (!changed_) {
        changed_ = true;
        changedAt_ = now;
    }
    // Cleared so the next BeforePickUp takes a fresh copy.
    current_ = false;
}

void RunningGameKeeper::BeforePickUp(const GameState& game, const SaveOptions& texts)
{
    if (Keepable(game) && !current_) {
        last_ = std::make_shared<const KeptGameSnapshot>(KeptGameSnapshot::Take(game, texts, view_));
        current_ = true;
    }
}

void RunningGameKeeper::Tick(const GameState& game, const SaveOptions& texts, bool carrying, std::uint32_t now)
{
    // Unsigned subtraction stays right across a tick counter wrap.
    if (changed_ && now - changedAt_ >= kDelayMs)
        Hand(game, texts, carrying);
}

void RunningGameKeeper::KeepNow(const GameState& game, const SaveOptions& texts, bool carrying)
{
    Hand(game, texts, carrying);
    // Waiting for the writer means the file is whole before the program exits.
    writer_.Flush();
}

void RunningGameKeeper::Replaced(const GameState& game, const SaveOptions& texts)
{
    if (!Keepable(game)) {
        Ended();
        return;
    }
    current_ = false;
    Hand(game, texts, false);
}

void RunningGameKeeper::Ended()
{
    writer_.Remove();
    last_.reset();
    current_ = false;
    changed_ = false;
}

void RunningGameKeeper::Hand(const GameState& game, const SaveOptions& texts, bool carrying)
{
    if (!Keepable(game))
        return;
    // A carried group is not kept: the copy from before the pick-up is.
    if (!carrying || !last_) {
        last_ = std::make_shared<const KeptGameSnapshot>(KeptGameSnapshot::Take(game, texts, view_));
        current_ = true;
    } else if (last_->view() != view_) {
        // The player zoomed or scrolled while carrying: the game from
        // before the pick-up, seen as the player sees it now.
        last_ = std::make_shared<const KeptGameSnapshot>(last_->WithView(view_));
    }
    // The play time is read now, so a pre-carry copy is written with the current time.
    writer_.Write(last_, game.PlayTimeMs());
    // Cleared so the next change starts a new delay.
    changed_ = false;
}

}  // namespace tesselino
