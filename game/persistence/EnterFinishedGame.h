#pragma once
// The end of a game as the best times see it: its time goes into the list of
// its motif and piece count, and the report for the end window comes back.
#include <string>

#include "game/engine/CompletionReport.h"

namespace tesselino {

class BestTimesKeeper;
class GameState;

struct FinishedGameEntry {
    CompletionReport Report;
    std::string MovedAside;  // a damaged best times file went here
};

// player may be empty; date is today's, "2026-12-15". The motif is known by
// the checksum a saved game would carry.
FinishedGameEntry EnterFinishedGame(const GameState& game, BestTimesKeeper& keeper, const std::string& player,
                                    const std::string& date);

}  // namespace tesselino
