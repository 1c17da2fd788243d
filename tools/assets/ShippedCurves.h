#pragma once
// The curve table shipped as puzzleteile.puz: the engine's own tab and blank,
// then tabs and blanks of varied neck, head and shoulder, so that a puzzle's
// pieces do not all look alike.
#include "game/engine/CurveTable.h"

tesselino::CurveTable shippedCurves();
