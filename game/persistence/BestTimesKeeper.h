#pragma once
// Enters the time of a finished game into the best times. The list is read
// and updated on the caller's thread (a small text file); writing it, which
// waits for the disk, runs on a thread of its own, so the end of a game
// never waits. The next read waits for that write first.
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/BestTimes.h"
#include "game/persistence/BestTimesFile.h"
#include "platform/Problem.h"

namespace tesselino {

class BestTimesKeeper {
public:
    explicit BestTimesKeeper(std::string path);
    // Waits for a write under way.
    ~BestTimesKeeper();
    BestTimesKeeper(const BestTimesKeeper&) = delete;
    BestTimesKeeper& operator=(const BestTimesKeeper&) = delete;

    struct Entered {
        int Place = 0;                  // 1 = the best; 0: not among the kept times
        std::vector<BestTime> Times;    // of this motif and piece count, best first, with the new one
        std::string MovedAside;         // a damaged file went here
        std::optional<Problem> Unread;  // the list could not be read: nothing was entered
    };
    Entered Enter(const BestTime& time);

    // The list as the file holds it, after every write handed over.
    Result<ReadBestTimesResult> Read();
    // Waits for the write under way and gives its outcome (or that of the
    // last one, once).
    Result<void> Flush();

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::future<Result<void>> writing_;
};

}  // namespace tesselino
