/*
 * Turns a finished game into a BestTime and hands it to BestTimesKeeper::Enter. From what comes
 * back it builds the end window's report: the game's time, its piece count, its place, and the
 * best kept time of its motif and piece count.
 */
#include "game/persistence/EnterFinishedGame.h"

#include "game/engine/GameState.h"
#include "game/persistence/BestTimesKeeper.h"
#include "game/persistence/MotifFileChecksum.h"

namespace tesselino {

FinishedGameEntry EnterFinishedGame(const GameState& game, BestTimesKeeper& keeper, const std::string& player,
                                    const std::string& date)
{
    BestTime time;
    // Without a known checksum, the motif file's checksum is computed from its path.
    time.MotifChecksum = game.MotifChecksumKnown ? game.MotifChecksum : MotifFileChecksum(game.MotifPath);
    time.PieceCount = game.PieceCount;
    time.PlayMs = game.PlayTimeMs();
    time.Date = date;
    time.Player = player;
    const std::size_t slash = game.MotifPath.find_last_of('/');
    time.MotifName = slash == std::string::npos ? game.MotifPath : game.MotifPath.substr(slash + 1);

    FinishedGameEntry entry;
    entry.Report.PlayMs = time.PlayMs;
    entry.Report.PieceCount = time.PieceCount;
    BestTimesKeeper::Entered entered = keeper.Enter(time);
    entry.MovedAside = std::move(entered.MovedAside);
    entry.Report.Place = entered.Place;
    // Times is empty when the list could not be read. The report then has no best time, and Place
    // stays 0.
    if (!entered.Times.empty()) {
        const BestTime& best = entered.Times.front();
        entry.Report.BestMs = best.PlayMs;
        entry.Report.BestPlayer = best.Player;
        entry.Report.BestDate = GermanDate(best.Date);
    }
    return entry;
}

}  // namespace tesselino
