#pragma once
// The picture a file manager shows for a saved game: the embedded motif,
// else the preview picture, fitted into size x size with its aspect kept
// (the longer side is size). The file is outside input: it is parsed as the
// load does, every picture size is checked before anything is allocated,
// and nothing the file names (its motif path) is ever opened.
#include <cstdint>
#include <span>

#include "platform/Picture.h"
#include "platform/Problem.h"

namespace tesselino {

inline constexpr int kMinThumbnailSize = 8;
inline constexpr int kMaxThumbnailSize = 1024;
// Far above any saved game: a 1600 x 1200 motif at 32 bits, 20000 pieces.
inline constexpr std::size_t kMaxThumbnailInputBytes = std::size_t{64} << 20;

// Fails for a size outside kMinThumbnailSize..kMaxThumbnailSize, for a file
// that is no saved game and for one without a motif or preview.
Result<Picture> MakeSavedGameThumbnail(std::span<const std::uint8_t> bytes, int size);

// The picture scaled so that its longer side is size: area averages when it
// shrinks, bilinear when it grows.
Picture FitThumbnail(const Picture& picture, int size);

}  // namespace tesselino
