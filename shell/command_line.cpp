#include "shell/command_line.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::vector<std::string> CommandLinePaths(const char* line, bool (*isFile)(const char* path)) {
  std::vector<std::string> paths;
  if (line == nullptr) return paths;
  std::string whole = line;
  size_t first = 0;
  while (first < whole.size() && IsBlank(whole[first])) ++first;
  size_t last = whole.size();
  while (last > first && IsBlank(whole[last - 1])) --last;
  whole = whole.substr(first, last - first);
  if (whole.empty()) return paths;
  if (whole.find('"') == std::string::npos && isFile(whole.c_str())) {
    paths.push_back(whole);
    return paths;
  }
  // Blanks separate paths outside quotes; a quote opens or closes a quoted stretch and is not
  // part of the path ("C:\My Pictures"\a.bmp is one path, as Windows reads it).
  std::string path;
  bool quoted = false;
  for (char c : whole) {
    if (c == '"') {
      quoted = !quoted;
    } else if (IsBlank(c) && !quoted) {
      if (!path.empty()) paths.push_back(path);
      path.clear();
    } else {
      path += c;
    }
  }
  if (!path.empty()) paths.push_back(path);
  return paths;
}
