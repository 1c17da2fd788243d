#pragma once
// The start benchmark runs this program again as the game's start, to time
// it from the exec on; main() hands such a run over before anything else.

inline constexpr const char* kResumeStartChild = "--resume-start-child";

int RunResumeStartChild(int argc, char** argv);
