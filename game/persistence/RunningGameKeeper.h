#pragma once
// Decides when the running game is kept, and which state of it: within 30 s
// of a change to the field or the store and not more often, at once when a
// game is made, loaded or ends, and on request when the program goes. While
// a group is carried the kept game is the one before the pick-up, so the
// window reports a possible pick-up before it happens.
//
// Everything here runs on the window's thread; the writing itself is the
// writer's.
#include <cstdint>
#include <memory>

#include "game/persistence/KeptGameSnapshot.h"
#include "game/persistence/KeptGameWriter.h"

namespace tesselino {

class GameState;

class RunningGameKeeper {
public:
    static constexpr std::uint32_t kDelayMs = 30000;

    explicit RunningGameKeeper(KeptGameWriter& writer) : writer_(writer) {}

    // The field or the store changed at tick `now`.
    void Changed(std::uint32_t now);
    // Before a mouse press that may pick something up: copies the game
    // while changes since the last copy would otherwise be lost to the carry.
    void BeforePickUp(const GameState& game, const SaveOptions& texts);
    // The timer: keeps the game once a change has waited kDelayMs.
    void Tick(const GameState& game, const SaveOptions& texts, bool carrying, std::uint32_t now);
    // The program goes: keeps the game now and waits until it is written.
    void KeepNow(const GameState& game, const SaveOptions& texts, bool carrying);
    // A new or loaded game: it is kept at once (a finished one is not).
    void Replaced(const GameState& game, const SaveOptions& texts);
    // The game was aborted or finished: nothing is kept any more.
    void Ended();

    bool changeWaiting() const { return changed_; }
    // The window's view, kept with every copy taken from now on.
    void SetView(const ViewState& view) { view_ = view; }
    // Milliseconds from `now` until the waiting change is due (0: due now).
    std::uint32_t msUntilDue(std::uint32_t now) const
    {
        const std::uint32_t waited = now - changedAt_;
        return waited >= kDelayMs ? 0 : kDelayMs - waited;
    }

private:
    void Hand(const GameState& game, const SaveOptions& texts, bool carrying);

    KeptGameWriter& writer_;
    bool changed_ = false;
    std::uint32_t changedAt_ = 0;
    // The newest copy; current_ while no change came after it.
    std::shared_ptr<const KeptGameSnapshot> last_;
    bool current_ = false;
    ViewState view_;
};

}  // namespace tesselino
