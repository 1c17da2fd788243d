#pragma once
// Work that divides into independent items, run on worker threads: each free
// worker takes the next chunk of items from a shared counter, so a slow
// chunk holds no one else up. Chunks are handed out in increasing order.
// The calling thread does none of the work; it only watches the count of
// finished items, so a window thread stays free to paint. Every worker has
// ended when the call returns. More threads than cores take turns, a chunk
// at a time: no more than CoreCount() bodies run at once.
#include <chrono>
#include <functional>

#include "platform/Problem.h"

namespace tesselino {

// body(worker, first, last) does items first..last - 1 with the worker's own
// state (worker 0..threads - 1).
using ChunkBody = std::function<void(int worker, int first, int last)>;
// watch(done) sees how many items are finished.
using ChunkWatch = std::function<void(int done)>;

struct ChunkPlan {
    int Count = 0;    // items 0..Count - 1
    int Chunk = 1;    // items per chunk
    int Threads = 1;  // workers; with 1 the caller runs every chunk itself
    // How often the caller looks at the count while workers run.
    std::chrono::milliseconds WatchInterval{16};
};

// With one thread (or when no thread can be started) the chunks run in
// order on the caller, with watch after each. Running out of memory in a
// body stops the other workers after their current chunk and comes back as
// a failure; any other exception is thrown again on the caller once every
// worker has ended. watch runs on the calling thread only, after each wait
// and once more after the last chunk.
Result<void> RunInChunks(const ChunkPlan& plan, const ChunkBody& body, const ChunkWatch& watch = {});

}  // namespace tesselino
