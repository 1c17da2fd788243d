#pragma once
// The small picture a saved game may carry for the load dialog.
#include "platform/Picture.h"

namespace tesselino {

// 100 x 100 pixels at 32 bits: white, with the whole motif stretched into
// the largest centred rectangle of its aspect (rows and columns dropped or
// repeated, never averaged).
Picture MakeSavedGamePreview(const Picture& motif);

}  // namespace tesselino
