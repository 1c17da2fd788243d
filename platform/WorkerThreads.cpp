/*
 * Chooses the worker thread count from an environment override, the hardware core count and a
 * process-wide cap that SetWorkerThreadLimit stores in a relaxed atomic at any time.
 */
#include "platform/WorkerThreads.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace tesselino {

namespace {

constexpr int kMostThreads = 64;

std::atomic<int> limit{0};

int FromEnvironment()
{
    const char* text = std::getenv("TESSELINO_THREADS");
    if (!text)
        return 0;
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, value);
    // The whole text must be a number in 1..64, so "8 " or "0" counts as unset.
    if (error != std::errc() || at != end || value < 1 || value > kMostThreads)
        return 0;
    return value;
}

}  // namespace

int CoreCount()
{
    // hardware_concurrency may report 0, which the clamp turns into 1.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads);
}

int WorkerThreadCount()
{
    if (const int asked = FromEnvironment(); asked > 0)
        return asked;
    const int cores = CoreCount();
    const int cap = limit.load(std::memory_order_relaxed);
    // With 8 cores, a cap of 4 gives 4, and a cap of 0 or below gives 8.
    return cap > 0 ? std::min(cores, cap) : cores;
}

void SetWorkerThreadLimit(int value)
{
    limit.store(value, std::memory_order_relaxed);
}

}  // namespace tesselino
