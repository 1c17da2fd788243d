#include "platform/ShellOpen.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace tesselino {

namespace {

constexpr const char* kOpener = "xdg-open";
// Long enough for an opener without a handler to exit, short enough not to
// stall the window when the opener stays in the foreground.
constexpr auto kGrace = std::chrono::milliseconds(1500);
constexpr auto kPoll = std::chrono::milliseconds(10);

Result<void> exitResult(int status)
{
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    if (WIFEXITED(status))
        return Fail(std::string(kOpener) + " ended with status " + std::to_string(WEXITSTATUS(status)));
    return Fail(std::string(kOpener) + " was stopped by a signal");
}

}  // namespace

Result<void> ShellOpen(const std::string& address)
{
    if (address.empty())
        return Fail("no address given", Problem::Kind::InvalidInput);
    // The opener would read a leading dash as one of its options.
    if (address.front() == '-')
        return Fail("address starts with '-'", Problem::Kind::InvalidInput);

    std::string program = kOpener;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
    if (err != 0)
        return SystemFail(std::string("cannot start ") + kOpener, err);

    const auto deadline = std::chrono::steady_clock::now() + kGrace;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return exitResult(status);
        if (done < 0 && errno != EINTR)
            return {};  // someone else reaped it; it did start
        std::this_thread::sleep_for(kPoll);
    }
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return {};
}

}  // namespace tesselino
