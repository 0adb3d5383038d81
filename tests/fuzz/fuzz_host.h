// What the fuzz harnesses share: the host functions the libraries call, and one scratch file per
// process that holds the input under the name the reader is chosen by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

extern int fuzzDisplayBits;  // what DisplayColourBits answers
extern int fuzzAnswer;       // what AskYesNo answers

// Writes the input to the process's scratch file with the given extension; its path, or an empty
// text when it could not be written.
std::string WriteFuzzInput(const uint8_t* data, size_t size, const char* extension);
