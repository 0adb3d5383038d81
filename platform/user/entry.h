// What a POSIX main needs to start a WinMain program on this layer.
#pragma once

#include "platform/types.h"

namespace taviro::user {

// The instance handle of the executable: the one module of the program.
HINSTANCE ExecutableInstance();

}  // namespace taviro::user
