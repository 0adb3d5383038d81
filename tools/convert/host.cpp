#include "tools/convert/host.h"

#include "decode/host.h"

#include <cstdio>

int convertDisplayBits = 32;

// No window here: the text goes to standard error and the load goes on as if the box had been
// closed.
void ShowError(const char* text) {
  std::fprintf(stderr, "taviro-convert: %s\n", text);
}

int DisplayColourBits(void) {
  return convertDisplayBits;
}
