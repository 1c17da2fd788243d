#pragma once
// Judges the contents of a parsed saved game before any of it reaches the
// running game. Every check names what it found wrong.
#include <string>

#include "game/persistence/SavedGameFile.h"
#include "platform/Problem.h"

namespace tesselino {

// What can be judged without the motif: parameters, counts, pieces, links,
// edge references and curves.
Result<void> CheckSavedGame(const SavedGameFile& game);

// What follows from the motif's size: its whole cells give the piece count,
// each record sits in its own cell, border sides are straight, neighbours
// share one curve in opposite orientations and links join true neighbours.
// Call it only for a game that passed CheckSavedGame.
Result<void> CheckSavedGameGrid(const SavedGameFile& game, int motifWidth, int motifHeight);

}  // namespace tesselino
