#include "game/persistence/BestTimesKeeper.h"

#include <tuple>

namespace tesselino {

BestTimesKeeper::BestTimesKeeper(std::string path) : path_(std::move(path))
{
}

BestTimesKeeper::~BestTimesKeeper()
{
    std::ignore = Flush();  // nobody is left to tell of a failure
}

Result<void> BestTimesKeeper::Flush()
{
    if (!writing_.valid())
        return {};
    return writing_.get();
}

Result<ReadBestTimesResult> BestTimesKeeper::Read()
{
    // A failed write left the older file, which is what there is to read.
    std::ignore = Flush();
    return ReadBestTimes(path_);
}

BestTimesKeeper::Entered BestTimesKeeper::Enter(const BestTime& time)
{
    Entered entered;
    auto read = Read();
    if (!read) {
        // Writing now would replace times that are still there.
        entered.Unread = read.error();
        return entered;
    }
    BestTimes times = std::move(read->Times);
    entered.MovedAside = std::move(read->MovedAside);
    entered.Place = times.Add(time);
    entered.Times = times.Of(time.MotifChecksum, time.PieceCount);
    if (entered.Place > 0)
        writing_ = std::async(std::launch::async,
                              [path = path_, times = std::move(times)] { return WriteBestTimes(path, times); });
    return entered;
}

}  // namespace tesselino
