// Saves the bytes of a file over a target through the file writer, as the viewer saves a list:
// save_probe TARGET SOURCE. Prints "saved", or "failed ERROR" and the kept copy's name when one
// was kept; exits 0 when saved, 1 when the save failed, 2 when SOURCE cannot be read.
#include "platform/kernel/file_replacement.h"
#include "platform/win32.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::ifstream source(argv[2], std::ios::binary);
  if (!source) return 2;
  std::stringstream text;
  text << source.rdbuf();
  FileReplacement file(argv[1]);
  const std::string bytes = text.str();
  if (file.Write(bytes.data(), bytes.size()) && file.Commit()) {
    std::printf("saved\n");
    return 0;
  }
  std::printf("failed %lu %s\n", static_cast<unsigned long>(GetLastError()), KeptCopyOfOldText());
  return 1;
}
