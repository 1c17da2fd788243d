#pragma once
// For the life of the object, every piece from a number on fails as if
// memory ran out, and the pieces are made on a given number of threads.
#include <cstdlib>
#include <string>

#include "game/engine/RenderAllPieces.h"

namespace tesselino::testing {

class PiecesRunOutOfMemory {
public:
    PiecesRunOutOfMemory(int fromPiece, int threads)
    {
        if (const char* before = std::getenv("TESSELINO_THREADS"))
            before_ = before;
        ::setenv("TESSELINO_THREADS", std::to_string(threads).c_str(), 1);
        FailPiecesForTests(fromPiece);
    }
    ~PiecesRunOutOfMemory()
    {
        FailPiecesForTests(0);
        if (before_.empty())
            ::unsetenv("TESSELINO_THREADS");
        else
            ::setenv("TESSELINO_THREADS", before_.c_str(), 1);
    }
    PiecesRunOutOfMemory(const PiecesRunOutOfMemory&) = delete;
    PiecesRunOutOfMemory& operator=(const PiecesRunOutOfMemory&) = delete;

private:
    std::string before_;
};

}  // namespace tesselino::testing
