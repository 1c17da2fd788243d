/*
 * Implements a fair gate on how many workers run. free_ counts idle turns. A worker that finds
 * none queues its index and blocks on its own semaphore until Give hands a turn to the front of
 * the queue, without ever raising free_. Turn wraps one worker's hold: it gives the turn back on
 * destruction and offers it up once kTurnLength has passed and someone waits.
 */
#include "platform/WorkerTurns.h"

namespace tesselino {

WorkerTurns::WorkerTurns(int turns, int threads) : free_(turns), wakes_(static_cast<std::size_t>(threads))
{
}

void WorkerTurns::Take(int worker)
{
    {
        std::lock_guard lock(mutex_);
        if (free_ > 0) {
            --free_;
            return;
        }
        waiting_.push_back(worker);
        waiters_.store(static_cast<int>(waiting_.size()), std::memory_order_relaxed);
    }
    // The wait happens outside the lock so that Give can run; a release that comes before this
    // acquire is kept by the semaphore.
    wakes_[static_cast<std::size_t>(worker)].handed.acquire();
}

void WorkerTurns::Give()
{
    int next = -1;
    {
        std::lock_guard lock(mutex_);
        if (waiting_.empty()) {
            ++free_;
            return;
        }
        next = waiting_.front();
        waiting_.pop_front();
        waiters_.store(static_cast<int>(waiting_.size()), std::memory_order_relaxed);
    }
    // free_ stays unchanged because the turn moves straight to the woken worker, so no newcomer
    // can take it in between.
    wakes_[static_cast<std::size_t>(next)].handed.release();  // the turn passes straight on
}

WorkerTurns::Turn::~Turn()
{
    if (held_)
        turns_.Give();
}

void WorkerTurns::Turn::Take()
{
    if (held_)
        return;
    turns_.Take(worker_);
    held_ = true;
    since_ = std::chrono::steady_clock::now();
}

void WorkerTurns::Turn::Offer()
{
    if (!turns_.SomeoneWaits() || std::chrono::steady_clock::now() - since_ < kTurnLength)
        return;
    // held_ is cleared before giving, so a later Take queues again and the destructor does not
    // give the turn a second time.
    held_ = false;
    turns_.Give();
}

}  // namespace tesselino
