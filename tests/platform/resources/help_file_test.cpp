// TAVIRO_E.HLP: well formed in its topic format, with the contents and the contexts of the
// dialogs' Help buttons, and copied beside the executables.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

// Parses the help file line by line with a small reader of its own, then compares the copy in the
// build directory with the source as a whole. Binary mode keeps carriage returns visible to the
// check that forbids them. A file that cannot be opened yields an empty string, which the topic
// test rejects before parsing.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(HelpFile, TopicsOfTheContentsAndTheDialogs) {
  std::string text = Slurp(std::string(TAVIRO_SOURCE_DIR) + "/resources/TAVIRO_E.HLP");
  ASSERT_FALSE(text.empty());
  std::map<int, std::string> titles;
  std::map<int, int> bodyLines;
  int current = -1;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    ASSERT_EQ(line.find('\r'), std::string::npos) << "line " << number;
    if (!line.empty() && line[0] == ';') continue;
    // A mark counts only as the whole line or with a blank after it, so "#posixly" would fail as a
    // malformed topic line. Marked lines of either system count as body text.
    bool systemLine = false;  // "#windows TEXT" and "#posix TEXT": a line of one system
    for (const char* mark : {"#windows", "#posix"}) {
      std::string m(mark);
      systemLine = systemLine || line == m || line.rfind(m + " ", 0) == 0;
    }
    if (line.rfind("#", 0) == 0 && !systemLine) {
      ASSERT_EQ(line.rfind("#topic ", 0), 0u) << "line " << number << ": " << line;
      // Seven characters are "#topic ", so "#topic 3 Export" leaves "3 Export": id 3, then the
      // title after the blank.
      std::istringstream fields(line.substr(7));
      int id = -1;
      fields >> id;
      std::string title;
      std::getline(fields >> std::ws, title);
      ASSERT_GE(id, 0) << line;
      ASSERT_FALSE(title.empty()) << line;
      ASSERT_EQ(titles.count(id), 0u) << "topic " << id << " twice";
      titles[id] = title;
      current = id;
      continue;
    }
    ASSERT_GE(current, 0) << "text before the first topic, line " << number;
    if (!line.empty()) ++bodyLines[current];
  }
  // Looking up an absent topic inserts an empty title, so the length loop below reports it as
  // well.
  EXPECT_EQ(titles[0], "Contents");
  EXPECT_EQ(titles[1], "Options");
  EXPECT_EQ(titles[3], "Export");
  EXPECT_EQ(titles[4], "Create List");
  for (const auto& [id, title] : titles) EXPECT_GE(bodyLines[id], 3) << title << " is too short";
}

TEST(HelpFile, CopiedBesideTheExecutables) {
  std::string kept = Slurp(std::string(TAVIRO_SOURCE_DIR) + "/resources/TAVIRO_E.HLP");
  EXPECT_EQ(Slurp(std::string(TAVIRO_BINARY_DIR) + "/TAVIRO_E.HLP"), kept);
}

}  // namespace
