// The picture files of a fuzz run come from memory: this replaces the library's OpenPictureFile,
// so a run costs no file system round trip. Every path opens the current input.
#include "decode/open_file.h"

#include <cstdint>
#include <cstdio>

extern const uint8_t* fuzzInput;
extern size_t fuzzInputSize;

FILE* OpenPictureFile(const char* path) {
  // An empty buffer is no stream to the C library; an empty file is.
  if (fuzzInputSize == 0) return std::fopen("/dev/null", "rb");
  return fmemopen(const_cast<uint8_t*>(fuzzInput), fuzzInputSize, "rb");
}
