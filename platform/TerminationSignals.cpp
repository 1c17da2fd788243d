/*
 * Connects SIGTERM and SIGHUP to a non-blocking pipe. Watch creates the pipe once and installs
 * OnSignal, which writes each signal's number as one byte. Next reads those bytes back on the
 * loop's side.
 */
#include "platform/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tesselino {

namespace {

int writeEnd = -1;
int readEnd = -1;

void OnSignal(int number)
{
    // errno is saved and restored so that the code the signal interrupted sees its own value.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    if (::write(writeEnd, &byte, 1) < 0) {
        // A full pipe already holds a signal the window will see.
    }
    errno = saved;
}

}  // namespace

Result<int> TerminationSignals::Watch()
{
    // A second call returns the same read end without making a new pipe.
    if (readEnd >= 0)
        return readEnd;
    int ends[2];
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return SystemFail("cannot make a pipe for signals", errno);
    writeEnd = ends[1];
    readEnd = ends[0];
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGHUP})
        if (::sigaction(number, &action, nullptr) != 0)
            return SystemFail("cannot catch a signal", errno);

    return readEnd;
}

int TerminationSignals::Next(int fd)
{
    unsigned char byte = 0;
    for (;;) {
        const ssize_t n = ::read(fd, &byte, 1);
        if (n == 1)
            return byte;
        if (n < 0 && errno == EINTR)
            continue;
        // An empty pipe, where the non-blocking read fails with EAGAIN, and a closed one both end
        // as 0.
        return 0;
    }
}

}  // namespace tesselino
