// Reading the help file into its topics.
#include "platform/user/winhelp_internal.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace taviro::user {

// Reads a plain-text help file byte by byte into a list of topics, in file order. Text lines go to
// the latest topic started; text before the first topic is dropped. The list is emptied first, so
// after a failure it holds no topics from an earlier read.
bool ReadHelpFile(const char* path, std::vector<HelpTopic>* topics) {
  topics->clear();
  if (path == nullptr) return false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "r"), std::fclose);
  if (!file) return false;
  std::string line;
  HelpTopic* topic = nullptr;
  int c;
  auto finishLine = [&]() {
    // A file with CRLF line ends may keep its carriage return here, even when opened in text mode.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("#topic", 0) == 0 && (line.size() == 6 || line[6] == ' ')) {
      char* end = nullptr;
      long number = std::strtol(line.c_str() + 6, &end, 10);
      if (end != line.c_str() + 6) {
        std::string title = end;
        while (!title.empty() && title.front() == ' ') title.erase(0, 1);
        topics->push_back(HelpTopic{int(number), title, {}});
        // The push may move the vector's elements, so the pointer is taken afresh after each one.
        topic = &topics->back();
      }
    } else if (!line.empty() && (line[0] == ';' || line[0] == '#')) {
      // comments and reserved lines are not shown
    } else if (topic) {
      topic->lines.push_back(line);
    }
    line.clear();
  };
  while ((c = std::fgetc(file.get())) != EOF) {
    if (c == '\n')
      finishLine();
    else
      line += char(c);
  }
  // A last line without a newline still counts.
  if (!line.empty()) finishLine();
  // Blank lines at a topic's end are not part of it.
  for (HelpTopic& each : *topics)
    while (!each.lines.empty() && each.lines.back().empty()) each.lines.pop_back();
  return !topics->empty();
}

}  // namespace taviro::user
