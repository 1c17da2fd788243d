#pragma once
// How many threads the work that divides (piece rendering) runs on.
namespace tesselino {

// TESSELINO_THREADS when it holds a number 1..64: exactly that many, even
// beyond the cores (tests and benchmarks). Otherwise one per core, at most
// the limit set below.
int WorkerThreadCount();

// The cores there are to run on (at least 1): more threads than these take
// turns at the work.
int CoreCount();

// The player's cap (the setting "Threads"); 0 or less means one per core.
void SetWorkerThreadLimit(int limit);

}  // namespace tesselino
