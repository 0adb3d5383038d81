// What the fuzz harnesses share: the test host (its answers set from the input) and a scratch file
// per process for those whose parser opens a path itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/host.h"

// Writes the input to the process's scratch file with the given extension; its path, or an empty
// text when it could not be written.
std::string WriteFuzzInput(const uint8_t* data, size_t size, const char* extension);
