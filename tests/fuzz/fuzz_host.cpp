#include "tests/fuzz/fuzz_host.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

std::string WriteFuzzInput(const uint8_t* data, size_t size, const char* extension) {
  // Memory-backed where the system has it, as the file only lives for one run.
  const char* base = std::getenv("TMPDIR");
  if (!base || !*base) base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string path =
      std::string(base) + "/taviro-fuzz-" + std::to_string(getpid()) + "." + extension;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return std::string();
  bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  // fclose comes first so that the stream is closed even after a short write, and a failed flush
  // counts as failure.
  if (std::fclose(file) != 0 || !written) return std::string();
  return path;
}
