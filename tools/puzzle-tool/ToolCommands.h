#pragma once
// The commands of puzzle-tool. Each returns the exit status: 0 done, 1 failed
// (the reason on the error stream), 2 wrong usage.
#include <string>

#include "ToolArguments.h"

namespace tesselino::tool {

inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

int RunNew(const ToolArguments& args);
int RunInfo(const ToolArguments& args);
int RunSheet(const ToolArguments& args);
int RunMask(const ToolArguments& args);
int RunBench(const ToolArguments& args);
int RunAutoplay(const ToolArguments& args);
// The autoplay line of the bench: the best of runs whole games.
int RunAutoplayBench(int runs);
// From a 12-megapixel JPEG photo to a running game, against ImageMagick;
// works in folder.
int RunPhotoBench(int runs, const std::string& folder);
// Baseline and progressive JPEG photos of 12 and 48 megapixels to a running
// game, with their peak memory, against ImageMagick; works in folder.
int RunPhotoKindsBench(int runs, const std::string& folder);
// Loading one picture file as a motif: the best of runs, and the peak memory
// of the process.
int RunPictureBench(const std::string& path, int runs);

// Reports to the error stream and returns the status.
int Failed(const std::string& message);
int UsageError(const std::string& message);

extern const char* const kUsage;

}  // namespace tesselino::tool
