#pragma once
// Starts an installed file: a program runs directly, in its own folder and
// without a shell; any other file opens with the desktop's opener.
#include <string>

namespace tesselino::setup {

class ProgramStarter {
public:
    // True when the file starts like a program: an ELF header or "#!".
    static bool isProgram(const std::string& path);
    // Does not wait for the program; false when it could not be started.
    static bool start(const std::string& path);
};

}  // namespace tesselino::setup
