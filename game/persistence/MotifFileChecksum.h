#pragma once
// Recognises whether a motif file is still the one a saved game was made
// from: the exclusive-or of the file's whole 32-bit little-endian words,
// starting from kMotifChecksumStart (the last 1 to 3 bytes of a file whose
// size is no multiple of 4 do not count).
//
// kMotifChecksumStart is stored, folded in, in every saved game. It must
// never change.
#include <cstdint>
#include <string>

namespace tesselino {

inline constexpr std::uint32_t kMotifChecksumStart = 0x4D565043;  // "CPVM" read little-endian

// A missing or unreadable file gives kMotifChecksumStart.
std::uint32_t MotifFileChecksum(const std::string& path);

}  // namespace tesselino
