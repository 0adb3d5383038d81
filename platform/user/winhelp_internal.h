// The help file of WinHelp: plain text, a line "#topic N Title" starts topic N, ";" lines are
// comments, other "#" lines are reserved.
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
