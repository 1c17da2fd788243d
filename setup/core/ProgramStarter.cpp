/*
 * Starts an installed file after installation: isProgram checks the first bytes, a program is
 * spawned directly with posix_spawn in its own folder and session, and any other file is handed to
 * ShellOpen.
 */
#include "setup/core/ProgramStarter.h"

#include "platform/ShellOpen.h"

#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tesselino::setup {

bool ProgramStarter::isProgram(const std::string& path)
{
    // A file that cannot be opened, or is shorter than the header it is checked against, reads too
    // few bytes and counts as no program.
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, sizeof head);
    const std::streamsize got = in.gcount();
    return (got >= 4 && head[0] == '\x7f' && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') ||
           (got >= 2 && head[0] == '#' && head[1] == '!');
}

bool ProgramStarter::start(const std::string& path)
{
    if (!isProgram(path))
        return ShellOpen(path).has_value();

    // The folder keeps its trailing slash: for "/opt/app/run" the child's working folder is
    // "/opt/app/".
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Its own session, so it outlives the installer.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const int result = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return result == 0;
}

}  // namespace tesselino::setup
