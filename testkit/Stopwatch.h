#pragma once
// Wall time and this thread's processor time, in milliseconds, for the
// benchmarks. On a busy machine the processor time says more about the work.
#include <time.h>

#include <chrono>

namespace tesselino::testing {

inline double ThreadCpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Spent {
    double Wall = 0;
    double Cpu = 0;
};

class Stopwatch {
public:
    Stopwatch() : wall_(std::chrono::steady_clock::now()), cpu_(ThreadCpuMs()) {}
    Spent elapsed() const
    {
        return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_).count(),
                ThreadCpuMs() - cpu_};
    }

private:
    std::chrono::steady_clock::time_point wall_;
    double cpu_;
};

}  // namespace tesselino::testing
