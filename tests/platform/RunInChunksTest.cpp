/*
 * Tests RunInChunks, which cuts the half-open range [0, count) into chunks of the given size and
 * hands them to threads, each with a fixed worker number, calling an optional watcher with the
 * count of items done. The tests check that each item runs exactly once, that a single thread runs
 * in order on the caller, that surplus threads take turns within the core count, that out of
 * memory stops all workers and fails, and that other exceptions are rethrown on the caller. They
 * also check the thread count read from the environment and the limit.
 */
#include "platform/RunInChunks.h"
#include "platform/WorkerTurns.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/WorkerThreads.h"

namespace tesselino {
namespace {

TEST(RunInChunks, EveryItemRunsOnceOnItsOwnWorkerStateForAnyThreadCount)
{
    struct Case {
        int count, chunk, threads;
    };
    for (const Case c : {Case{0, 4, 3}, Case{1, 4, 8}, Case{100, 7, 1}, Case{100, 7, 3}, Case{1000, 1, 8},
                         Case{64, 64, 4}, Case{5, 1, 16}}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.count));
        // One slot per worker number; a slot claimed by one thread and then seen from another
        // marks a worker state that was shared.
        std::vector<std::thread::id> owner(static_cast<std::size_t>(std::max(c.threads, 1)));
        std::atomic<bool> shared{false};
        std::vector<int> watched;
        const auto made = RunInChunks(
            {c.count, c.chunk, c.threads},
            [&](int worker, int first, int last) {
                // A worker number belongs to one thread only.
                std::thread::id& id = owner[static_cast<std::size_t>(worker)];
                if (id == std::thread::id())
                    id = std::this_thread::get_id();
                else if (id != std::this_thread::get_id())
                    shared = true;
                // Each chunk is the half-open range [first, last).
                for (int i = first; i < last; ++i)
                    ++runs[static_cast<std::size_t>(i)];
            },
            [&](int done) { watched.push_back(done); });
        ASSERT_TRUE(made);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(runs[static_cast<std::size_t>(i)], 1) << i;
        EXPECT_FALSE(shared);
        if (c.count > 0) {
            ASSERT_FALSE(watched.empty());
            EXPECT_EQ(watched.back(), c.count);  // the last look sees everything done
            // The watched counts never go down, even when threads finish out of order.
            EXPECT_TRUE(std::is_sorted(watched.begin(), watched.end()));
        }
    }
}

TEST(RunInChunks, OneThreadRunsInOrderOnTheCallerAndWatchesAfterEachChunk)
{
    std::vector<int> firsts;
    std::vector<int> watched;
    const std::thread::id caller = std::this_thread::get_id();
    bool elsewhere = false;
    ASSERT_TRUE(RunInChunks(
        {10, 3, 1},
        [&](int, int first, int) {
            firsts.push_back(first);
            elsewhere = elsewhere || std::this_thread::get_id() != caller;
        },
        [&](int done) { watched.push_back(done); }));
    // Ten items in chunks of three start at 0, 3, 6 and 9, the last holding only item 9, and the
    // watcher sees the running total after each chunk.
    EXPECT_EQ(firsts, (std::vector<int>{0, 3, 6, 9}));
    EXPECT_EQ(watched, (std::vector<int>{3, 6, 9, 10}));
    EXPECT_FALSE(elsewhere);
}

// More threads than cores take turns: no more bodies at once than cores,
// yet every thread gets chunks to do.
TEST(RunInChunks, ThreadsBeyondTheCoresTakeTurns)
{
    // Two threads more than there are cores force some of them to wait for a turn.
    const int threads = CoreCount() + 2;
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::vector<std::atomic<int>> chunksOf(static_cast<std::size_t>(threads));
    ASSERT_TRUE(RunInChunks({40 * CoreCount(), 1, threads}, [&](int worker, int, int) {
        const int now = ++inside;
        // Raises most to now unless a larger value is already stored; on failure
        // compare_exchange_weak reloads seen and the loop checks again.
        for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {}
        ++chunksOf[static_cast<std::size_t>(worker)];
        std::this_thread::sleep_for(WorkerTurns::kTurnLength + std::chrono::milliseconds(1));  // longer than a turn
        --inside;
    }));
    EXPECT_LE(most, CoreCount());
    for (int w = 0; w < threads; ++w)
        EXPECT_GT(chunksOf[static_cast<std::size_t>(w)], 0) << w;
}

TEST(RunInChunks, RunningOutOfMemoryStopsEveryWorkerAndFails)
{
    for (int threads : {1, 2, 4}) {
        std::atomic<int> chunksRun{0};
        const auto made = RunInChunks({10000, 1, threads}, [&](int, int first, int) {
            ++chunksRun;
            // With chunks of size 1, exactly one chunk has first == 20.
            if (first == 20)
                throw std::bad_alloc();
        });
        ASSERT_FALSE(made) << threads;
        EXPECT_EQ(made.error().message, "out of memory");
        // The others stopped after their current chunk, and none runs after the return.
        const int atReturn = chunksRun;
        EXPECT_LT(atReturn, 10000);
        // Waiting shows that no worker keeps running chunks after the call has returned.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(chunksRun, atReturn);
    }
}

TEST(RunInChunks, OtherExceptionsComeBackOnTheCaller)
{
    EXPECT_THROW(
        {
            std::ignore = RunInChunks({100, 1, 3}, [](int, int first, int) {
                if (first == 50)
                    throw std::runtime_error("broken");
            });
        },
        std::runtime_error);
}

TEST(WorkerThreads, TheEnvironmentNamesTheCountAndTheLimitCapsTheCores)
{
    const char* before = std::getenv("TESSELINO_THREADS");
    // The caller's setting is kept and restored at the end.
    const std::string kept = before ? before : "";
    ::setenv("TESSELINO_THREADS", "7", 1);
    SetWorkerThreadLimit(2);
    EXPECT_EQ(WorkerThreadCount(), 7);  // beyond the limit and the cores: for tests and benchmarks
    // Zero, 65, letters, trailing letters and an empty string are ignored, so the limit of 2 caps
    // the count.
    for (const char* unusable : {"0", "65", "x", "3x", ""}) {
        ::setenv("TESSELINO_THREADS", unusable, 1);
        EXPECT_LE(WorkerThreadCount(), 2) << unusable;
    }
    ::unsetenv("TESSELINO_THREADS");
    SetWorkerThreadLimit(1);
    EXPECT_EQ(WorkerThreadCount(), 1);
    // A limit of 0 removes the cap, giving the core count but at least 1.
    SetWorkerThreadLimit(0);
    EXPECT_EQ(WorkerThreadCount(), std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
    if (before)
        ::setenv("TESSELINO_THREADS", kept.c_str(), 1);
}

}  // namespace
}  // namespace tesselino
