// The POSIX entry point: what the system does before it calls WinMain on Windows.
#ifndef _WIN32
#include "resources/resources_table.h"
#include "shell/shell.h"

#include <string>

int main(int argc, char** argv) {
  RegisterTaviroResources();
  std::string arguments;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) arguments += ' ';
    arguments += argv[i];
  }
  size_t start = arguments.find_first_not_of(" \t");
  arguments.erase(0, start == std::string::npos ? arguments.size() : start);
  return WinMain(nullptr, nullptr, arguments.data(), SW_SHOWDEFAULT);
}
#endif
