#pragma once
// How many pieces a puzzle may have. The tables are sized for the largest;
// the new game dialog and the saved-game reader refuse anything outside.
namespace tesselino {

inline constexpr int kMinPieces = 4;
inline constexpr int kMaxPieces = 20000;

// The side of a piece's cell the new game dialog offers, in pixels.
inline constexpr int kMinSegmentSize = 10;
inline constexpr int kMaxSegmentSize = 120;

}  // namespace tesselino
