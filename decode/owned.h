// Owners for the C resources the readers hold, so that a file is closed and a malloc'd block
// freed on every way out of a reader.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<FILE, FileCloser>;

struct FreeDeleter {
  void operator()(uint8_t* block) const { std::free(block); }
};
using OwnedBlock = std::unique_ptr<uint8_t, FreeDeleter>;
