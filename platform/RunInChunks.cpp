/*
 * Runs a ChunkBody over a count of items, either directly on the caller or on worker threads that
 * share one Shared object. Workers claim chunks by adding Chunk to the atomic next, and count
 * their finished items in done. Under the mutex they record their end, an out-of-memory, or the
 * first other exception, then notify changed. The caller waits on changed in WatchInterval steps
 * and passes done to watch between waits. After Joiner has joined every thread, the caller turns
 * the recorded outcome into the result.
 */
#include "platform/RunInChunks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/WorkerThreads.h"
#include "platform/WorkerTurns.h"

namespace tesselino {

namespace {

constexpr const char* kOutOfMemory = "out of memory";

struct Shared {
    Shared(const ChunkPlan& p, const ChunkBody& b, int turns) : plan(p), body(b), turns(turns, p.Threads) {}

    const ChunkPlan& plan;
    const ChunkBody& body;
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable changed;
    int ended = 0;               // guarded by mutex
    bool outOfMemory = false;    // guarded by mutex
    std::exception_ptr failure;  // guarded by mutex: the first other exception
    // Built with min(Threads, CoreCount()) turns; Work takes a turn before claiming a chunk and
    // offers it once the chunk is done.
    WorkerTurns turns;

    void Work(int worker)
    {
        WorkerTurns::Turn turn(turns, worker);
        try {
            while (!stop.load(std::memory_order_relaxed)) {
                turn.Take();
                const int first = next.fetch_add(plan.Chunk, std::memory_order_relaxed);
                // stop is read again after claiming, so a failure elsewhere ends this worker
                // before another body starts. next can run past Count, which only means no chunk
                // is left.
                if (first >= plan.Count || stop.load(std::memory_order_relaxed))
                    break;
                const int last = std::min(first + plan.Chunk, plan.Count);
                body(worker, first, last);
                done.fetch_add(last - first, std::memory_order_relaxed);
                turn.Offer();
            }
        } catch (const std::bad_alloc&) {
            // Setting stop lets every other worker finish its current chunk and then leave its
            // loop.
            std::lock_guard lock(mutex);
            outOfMemory = true;
            stop = true;
        } catch (...) {
            std::lock_guard lock(mutex);
            if (!failure)
                failure = std::current_exception();
            stop = true;
        }
        {
            std::lock_guard lock(mutex);
            ++ended;
        }
        changed.notify_all();
    }
};

Result<void> RunOnCaller(const ChunkPlan& plan, const ChunkBody& body, const ChunkWatch& watch)
{
    try {
        for (int first = 0; first < plan.Count; first += plan.Chunk) {
            const int last = std::min(first + plan.Chunk, plan.Count);
            body(0, first, last);
            if (watch)
                watch(last);
        }
    } catch (const std::bad_alloc&) {
        return Fail(kOutOfMemory);
    }
    return {};
}

// Joins every started worker however the caller leaves, even by an exception of watch.
struct Joiner {
    Shared& shared;
    std::vector<std::thread>& threads;
    ~Joiner()
    {
        shared.stop = true;
        for (std::thread& t : threads)
            t.join();
    }
};

}  // namespace

Result<void> RunInChunks(const ChunkPlan& given, const ChunkBody& body, const ChunkWatch& watch)
{
    ChunkPlan plan = given;
    if (plan.Count <= 0)
        return {};
    plan.Chunk = std::max(plan.Chunk, 1);
    // Rounds up: Count 10 and Chunk 3 give 4 chunks, so at most 4 threads are started.
    const int chunks = (plan.Count - 1) / plan.Chunk + 1;
    plan.Threads = std::clamp(plan.Threads, 1, chunks);
    if (plan.Threads == 1)
        return RunOnCaller(plan, body, watch);

    Shared shared(plan, body, std::min(plan.Threads, CoreCount()));
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(plan.Threads));
    {
        Joiner joiner{shared, threads};
        for (int w = 0; w < plan.Threads; ++w) {
            try {
                threads.emplace_back([&shared, w] { shared.Work(w); });
            } catch (const std::system_error&) {
                break;  // go on with the threads there are
            }
        }
        if (threads.empty())
            return RunOnCaller(plan, body, watch);
        const int started = static_cast<int>(threads.size());
        std::unique_lock lock(shared.mutex);
        for (bool last = false; !last;) {
            // wait_for returns early once every started thread has ended. The lock is dropped
            // around watch so workers can record their end in the meantime. The pass that sees all
            // threads ended still calls watch once more when nothing has stopped.
            shared.changed.wait_for(lock, plan.WatchInterval, [&] { return shared.ended == started; });
            last = shared.ended == started;
            if (watch && !shared.stop) {
                lock.unlock();
                watch(shared.done.load(std::memory_order_relaxed));
                lock.lock();
            }
        }
    }
    // Joiner has joined every thread by here, so the shared fields are final; a recorded exception
    // wins over out-of-memory.
    if (shared.failure)
        std::rethrow_exception(shared.failure);
    if (shared.outOfMemory)
        return Fail(kOutOfMemory);
    return {};
}

}  // namespace tesselino
