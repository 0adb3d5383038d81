// Reading the help file into its topics.
#include "platform/user/winhelp_internal.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace taviro::user {

namespace {

// A line "#windows TEXT" is TEXT on Windows only, "#posix TEXT" TEXT everywhere else: examples
// name the paths of the system the help is read on.
#ifdef _WIN32
constexpr char kOwnSystem[] = "#windows", kOtherSystem[] = "#posix";
#else
constexpr char kOwnSystem[] = "#posix", kOtherSystem[] = "#windows";
#endif

// The text of a line marked for a system, when the mark is that system's; none otherwise.
bool SystemLine(const std::string& line, const char* mark, std::string* text) {
  size_t length = std::char_traits<char>::length(mark);
  if (line.compare(0, length, mark) != 0) return false;
  if (line.size() == length) {
    *text = "";
    return true;
  }
  if (line[length] != ' ') return false;
  *text = line.substr(length + 1);
  return true;
}

}  // namespace

bool ReadHelpFile(const char* path, std::vector<HelpTopic>* topics) {
  topics->clear();
  if (path == nullptr) return false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "r"), std::fclose);
  if (!file) return false;
  std::string line;
  HelpTopic* topic = nullptr;
  int c;
  auto finishLine = [&]() {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("#topic", 0) == 0 && (line.size() == 6 || line[6] == ' ')) {
      char* end = nullptr;
      long number = std::strtol(line.c_str() + 6, &end, 10);
      if (end != line.c_str() + 6) {
        std::string title = end;
        while (!title.empty() && title.front() == ' ') title.erase(0, 1);
        topics->push_back(HelpTopic{int(number), title, {}});
        topic = &topics->back();
      }
    } else if (std::string text; topic && SystemLine(line, kOwnSystem, &text)) {
      // What the mark leaves is a line like any other: a comment or reserved line stays hidden.
      if (text.empty() || (text[0] != ';' && text[0] != '#')) topic->lines.push_back(text);
    } else if (SystemLine(line, kOtherSystem, &line)) {
      // the other system's line is not shown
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
  if (!line.empty()) finishLine();
  // Blank lines at a topic's end are not part of it.
  for (HelpTopic& each : *topics)
    while (!each.lines.empty() && each.lines.back().empty()) each.lines.pop_back();
  return !topics->empty();
}

}  // namespace taviro::user
