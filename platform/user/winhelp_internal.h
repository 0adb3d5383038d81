// The help file of WinHelp: plain text, a line "#topic N Title" starts topic N, ";" lines are
// comments, "#windows TEXT" and "#posix TEXT" are the line TEXT on that system only, other "#"
// lines are reserved. A tab in a line starts the next column (columns are 120 pixels apart).
#pragma once

#include <string>
#include <vector>

namespace taviro::user {

struct HelpTopic {
  int number = 0;
  std::string title;
  std::vector<std::string> lines;
};

// False when the file cannot be read or holds no topic.
bool ReadHelpFile(const char* path, std::vector<HelpTopic>* topics);

}  // namespace taviro::user
