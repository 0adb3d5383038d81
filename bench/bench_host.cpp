// The calls the readers and the list files make of their host, for the benchmarks: errors go to
// standard error, questions are answered Yes, and the display's depth is whatever the benchmark
// set last.
#include "bench/bench_host.h"

#include "dialogs/messagebox.h"
#include "shell/display.h"

#include <cstdio>

int benchDisplayBits = 32;

void ShowError(const char* text) {
  std::fprintf(stderr, "bench: %s\n", text);
}

int DisplayColourBits(void) {
  return benchDisplayBits;
}

int AskYesNo(const char* text) {
  std::fprintf(stderr, "bench: %s (answered Yes)\n", text);
  return 1;
}
