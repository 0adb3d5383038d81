#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The files that exist for these cases.
bool Exists(const char* path) {
  for (const char* file : {"C:\\Pics\\sunset.bmp", "C:\\My Pictures\\sun set.bmp", "a b.pcx"})
    if (std::strcmp(path, file) == 0) return true;
  return false;
}

struct Case {
  const char* line;
  std::vector<std::string> paths;
};

TEST(CommandLine, PathsAsWindowsPassesThem) {
  const Case cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"C:\\Pics\\sunset.bmp", {"C:\\Pics\\sunset.bmp"}},
      // A file association's "%1".
      {"\"C:\\Pics\\sunset.bmp\"", {"C:\\Pics\\sunset.bmp"}},
      {"  \"C:\\My Pictures\\sun set.bmp\"  ", {"C:\\My Pictures\\sun set.bmp"}},
      // Unquoted with blanks, as the first Windows passed a path.
      {"C:\\My Pictures\\sun set.bmp", {"C:\\My Pictures\\sun set.bmp"}},
      {"a b.pcx", {"a b.pcx"}},
      // Several files, as Explorer passes a drop on the program's icon.
      {"\"C:\\My Pictures\\sun set.bmp\" C:\\Pics\\sunset.bmp b.gif",
       {"C:\\My Pictures\\sun set.bmp", "C:\\Pics\\sunset.bmp", "b.gif"}},
      {"x.bmp\t  y.bmp", {"x.bmp", "y.bmp"}},
      // A quote in the middle only groups; an empty pair names nothing.
      {"\"C:\\My Pictures\"\\sun.bmp \"\"", {"C:\\My Pictures\\sun.bmp"}},
      // An unclosed quote runs to the end.
      {"\"C:\\My Pictures\\sun set.bmp", {"C:\\My Pictures\\sun set.bmp"}},
      {"missing one.bmp", {"missing", "one.bmp"}},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLinePaths(c.line, Exists), c.paths) << c.line;
}

TEST(CommandLine, NoLineNoPaths) {
  EXPECT_TRUE(CommandLinePaths(nullptr, Exists).empty());
}

}  // namespace
