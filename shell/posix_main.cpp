// The POSIX entry point: what the system does before it calls WinMain on Windows.
#ifndef _WIN32
#include "resources/resources_table.h"
#include "shell/shell.h"

#include <cstdio>
#include <cstring>
#include <string>

// Only these two whole command lines are options; every other text is a picture's path.
static bool AnswerOption(int argc, char** argv) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("taviro %s\n", TAVIRO_VERSION);
    return true;
  }
  if (std::strcmp(argv[1], "--help") == 0) {
    std::printf(
        "usage: taviro [PICTURE...]\n"
        "       taviro --help | --version\n"
        "Opens the viewer, showing PICTURE (BMP, PCX, GIF, JPEG or GEM IMG) when one is named;\n"
        "several pictures become a new list. Arguments that name no file but together, joined\n"
        "by blanks, name one are that one path.\n"
        "See taviro(1) for the environment variables, the settings file and list files.\n");
    return true;
  }
  return false;
}

int main(int argc, char** argv) {
  if (AnswerOption(argc, argv)) return 0;
  RegisterTaviroResources();
  // The command line as Windows would pass it: an argument with blanks in quotes.
  std::string arguments;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) arguments += ' ';
    bool blanks = std::strpbrk(argv[i], " \t") != nullptr;
    if (blanks) arguments += '"';
    arguments += argv[i];
    if (blanks) arguments += '"';
  }
  return WinMain(nullptr, nullptr, arguments.data(), SW_SHOWDEFAULT);
}
#endif
