// What a POSIX main needs to start a WinMain program on this layer.
#pragma once

#include "platform/types.h"

#include <string>

namespace taviro::user {

// The instance handle of the executable: the one module of the program.
HINSTANCE ExecutableInstance();

// The argument text WinMain gets: the arguments after the program name joined by blanks,
// leading blanks and tabs removed.
std::string CommandLineText(int argc, char** argv);

}  // namespace taviro::user
