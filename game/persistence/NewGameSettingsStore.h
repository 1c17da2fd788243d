#pragma once
// The new game dialog's values kept between runs of the program.
#include "game/engine/NewGameCommand.h"

namespace tesselino {

// The dialog's starting values: the last new game's settings, or the
// program folder's "katze.jpg", 80, 2 and 2.
NewGameSettings ReadNewGameSettings();
// Remembers a confirmed choice for the next new game.
void RememberNewGameSettings(const NewGameSettings& settings);

// The setting "MotiveVerkleinern": large motifs are shrunk to fit (the
// default) or refused as too large.
bool ShrinkLargeMotifs();
void SetShrinkLargeMotifs(bool shrink);

}  // namespace tesselino
