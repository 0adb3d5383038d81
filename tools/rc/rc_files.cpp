// How the resource compiler reads the files it is given. A source of its own, so that a program
// linking the compiler (the fuzzer) can serve the files from memory instead.
#include "tools/rc/rc_lexer.h"

#include <cstdio>
#include <memory>

namespace taviro::rc {

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>* bytes) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return false;
  bytes->clear();
  unsigned char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    bytes->insert(bytes->end(), buffer, buffer + got);
  }
  return std::ferror(file.get()) == 0;
}

}  // namespace taviro::rc
