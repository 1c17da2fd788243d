#pragma once
// At most as many workers at work as there are cores. More threads than
// cores would otherwise be descheduled in the middle of a chunk, and the
// chunk due next kept everyone else waiting. A worker keeps its turn for a
// while, then hands it to the longest waiting one, so every thread still
// takes part; with no more threads than turns nobody ever waits.
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <semaphore>
#include <vector>

namespace tesselino {

class WorkerTurns {
public:
    // How long a worker keeps its turn while others wait: a few scheduler
    // time slices. Shorter turns cost more in handing over than the
    // scheduler's own switching did (four threads on two cores were slower
    // than two with 2 ms), and every thread still gets turns in a render.
    static constexpr std::chrono::milliseconds kTurnLength{20};

    // turns at once among workers 0..threads - 1.
    WorkerTurns(int turns, int threads);

    // Waits for a turn; the longest waiting worker gets the next one.
    void Take(int worker);
    void Give();
    bool SomeoneWaits() const { return waiters_.load(std::memory_order_relaxed) > 0; }

    // One worker's turn, given back however the worker leaves.
    class Turn {
    public:
        Turn(WorkerTurns& turns, int worker) : turns_(turns), worker_(worker) {}
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

        void Take();
        // Hands the turn over once it was held long enough and someone waits.
        void Offer();

    private:
        WorkerTurns& turns_;
        int worker_;
        bool held_ = false;
        std::chrono::steady_clock::time_point since_;
    };

private:
    struct Wake {
        std::binary_semaphore handed{0};
    };
    std::mutex mutex_;
    int free_;                     // guarded by mutex_
    std::deque<int> waiting_;      // guarded by mutex_
    std::atomic<int> waiters_{0};  // waiting_.size(), read without the lock
    std::vector<Wake> wakes_;
};

}  // namespace tesselino
