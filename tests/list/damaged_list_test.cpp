// Replays the damaged list files kept under tests/fixtures/damaged/ (see the README there): each
// must load to the list below, or to none, and stay within its buffers (the sanitizer build
// checks the latter).
#include "list/list_file.h"
#include "tests/list/support/list_test_support.h"

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using DamagedListTest = ListTest;

const std::string kFixtures = std::string(TAVIRO_SOURCE_DIR) + "/tests/fixtures/damaged/";

struct DamagedList {
  const char* file;
  int answer;  // to the signature question
  bool loads;
  std::vector<std::string> texts;
};

const DamagedList kDamagedLists[] = {
    // A NUL byte ends its part, so every entry keeps four tag characters.
    {"list-nul-in-tags.txt", 1, true, {")   ", "}X  ", "+ + "}},
    {"list-nul-in-tags.txt", 0, false, {}},
};

TEST_F(DamagedListTest, EachFixtureLoadsToItsListWithWholeEntries) {
  for (const DamagedList& item : kDamagedLists) {
    SCOPED_TRACE(item.file);
    ReleaseList();
    askAnswer = item.answer;
    ListEntry* entries = LoadList((kFixtures + item.file).c_str());
    ASSERT_EQ(entries != nullptr, item.loads);
    if (!entries) continue;
    EXPECT_EQ(ListTexts(), item.texts);
    for (int i = 0; i < pictureList.count; ++i) {
      EXPECT_GE(std::strlen(entries[i]), static_cast<size_t>(kTagCount));
      const char* comment = GetComment(i);
      if (comment) {
        EXPECT_LE(std::strlen(comment), static_cast<size_t>(kCommentMax));
      }
    }
  }
}

// A fixture added without a row here would never be replayed.
TEST_F(DamagedListTest, EveryListFixtureHasARow) {
  std::set<std::string> listed;
  for (const DamagedList& item : kDamagedLists) listed.insert(item.file);
  for (const auto& file : std::filesystem::directory_iterator(kFixtures)) {
    std::string name = file.path().filename().string();
    if (name.rfind("list-", 0) == 0) {
      EXPECT_TRUE(listed.count(name)) << name;
    }
  }
}

}  // namespace
