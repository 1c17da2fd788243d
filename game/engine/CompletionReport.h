#pragma once
// What the end of a game shows beside the congratulation: the exact time,
// the number of pieces and the best time of this motif and piece count.
#include <cstdint>
#include <optional>
#include <string>

namespace tesselino {

struct CompletionReport {
    std::int64_t PlayMs = 0;
    int PieceCount = 0;
    // The best time kept for this motif and piece count (this game's own
    // when it is the best); none when no time could be kept.
    std::optional<std::int64_t> BestMs;
    std::string BestPlayer;
    std::string BestDate;  // "15.12.2026"
    int Place = 0;         // this game's place among the kept times; 0: not among them
};

// The end window's buttons besides OK.
enum class CompletionChoice { Ok, NewGame, ExportPicture };

}  // namespace tesselino
