#pragma once
// Judges the contents of a parsed saved game before any of it reaches the
// running game. Every check names what it found wrong.
#include <expected>
#include <string>

#include "game/persistence/SavedGameFile.h"

namespace tesselino {

// What can be judged without the motif: parameters, counts, pieces, links,
// edge references and curves.
std::expected<void, std::string> CheckSavedGame(const SavedGameFile& game);

// What follows from the motif's size: its whole cells give the piece count,
// each record sits in its own cell, border sides are straight, neighbours
// share one curve in opposite orientations and links join true neighbours.
// Call it only for a game that passed CheckSavedGame.
std::expected<void, std::string> CheckSavedGameGrid(const SavedGameFile& game, int motifWidth,
                                                    int motifHeight);

}  // namespace tesselino
