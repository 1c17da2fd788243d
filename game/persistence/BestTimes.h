#pragma once
// The player's best times: for each motif (by its checksum) and piece count
// the ten fastest finished games, with the date and the player's name. The
// file is plain UTF-8 text, one time per line:
//
//   Tesselino-Bestzeiten 1
//   <checksum, 8 hex digits> TAB <pieces> TAB <ms> TAB <YYYY-MM-DD> TAB <player> TAB <motif file name>
//
// A tab, line break or backslash inside a name is written \t, \n or \\.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Problem.h"

namespace tesselino {

struct BestTime {
    std::uint32_t MotifChecksum = 0;
    int PieceCount = 0;
    std::int32_t PlayMs = 0;
    std::string Date;       // "2026-12-15"
    std::string Player;     // may be empty
    std::string MotifName;  // the motif's file name when the time was made, for the list

    friend bool operator==(const BestTime&, const BestTime&) = default;
};

class BestTimes {
public:
    static constexpr int kKeptPerPuzzle = 10;

    // A text that is not of this form fails; nothing of it is taken.
    static Result<BestTimes> Parse(std::string_view text);
    std::string Format() const;

    // Adds a time and keeps the ten best of its motif and piece count.
    // Returns its place among them (1 = the best), 0 when it is not among
    // them. A time equal to an older one ranks after it.
    int Add(const BestTime& time);

    // The kept times of one motif and piece count, best first.
    std::vector<BestTime> Of(std::uint32_t motifChecksum, int pieceCount) const;
    // Every kept time, by motif name, checksum and piece count, each best first.
    const std::vector<BestTime>& All() const { return times_; }
    bool Empty() const { return times_.empty(); }

private:
    std::vector<BestTime> times_;  // ordered as All() says
};

// "2026-12-15" as the list shows it: "15.12.2026".
std::string GermanDate(std::string_view isoDate);

}  // namespace tesselino
