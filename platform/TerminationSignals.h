#pragma once
// SIGTERM and SIGHUP as something a message loop can wait for: the handler
// only writes the signal's number into a pipe (all a handler may safely
// do); the loop watches the pipe's read end and does the real work.
#include "platform/Problem.h"

namespace tesselino {

class TerminationSignals {
public:
    // Installs the handlers (once per process) and returns the read end of
    // the pipe, which is non-blocking.
    static Result<int> Watch();
    // The number of the next signal waiting in the pipe, or 0.
    static int Next(int fd);
};

}  // namespace tesselino
