/*
 * Checks the short history of list files kept in the settings file, together with the entry number
 * that belongs to the newest of them. The tests change a RecentLists in memory by adding and
 * removing, and only WriteRecentLists stores it, so a second structure read afterwards shows what
 * a restart would find. The paths stay packed at the front, with empty strings behind them. An
 * entry of -1 means that no position is known.
 */
#include "list/settings.h"

#include <string>
#include <vector>

#include "tests/list/support/list_test_support.h"

namespace {

using RecentListsTest = ListTest;

std::vector<std::string> Paths(const RecentLists& recent) {
  std::vector<std::string> paths;
  for (const auto& path : recent.paths) paths.push_back(path);
  return paths;
}

TEST_F(RecentListsTest, TheLatestComesFirstAndTheFifthDropsOff) {
  RecentLists recent;
  ReadRecentLists(&recent);
  EXPECT_EQ(Paths(recent), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(recent.entry, -1);
  struct Step {
    const char* add;
    std::vector<std::string> after;
  } steps[] = {
      {"a.txt", {"a.txt", "", "", ""}},
      {"b.txt", {"b.txt", "a.txt", "", ""}},
      {"a.txt", {"a.txt", "b.txt", "", ""}},  // again: moved up, not twice
      {"c.txt", {"c.txt", "a.txt", "b.txt", ""}},
      {"d.txt", {"d.txt", "c.txt", "a.txt", "b.txt"}},
      {"e.txt", {"e.txt", "d.txt", "c.txt", "a.txt"}},
      {"a.txt", {"a.txt", "e.txt", "d.txt", "c.txt"}},
      {"", {"a.txt", "e.txt", "d.txt", "c.txt"}},
  };
  for (const Step& step : steps) {
    // A valid number beforehand shows the reset: it belonged to the list that was first, so adding
    // a path makes it -1. An empty path changes nothing in the order.
    recent.entry = 7;
    AddRecentList(&recent, step.add);
    EXPECT_EQ(Paths(recent), step.after) << step.add;
    if (step.add[0] != '\0') EXPECT_EQ(recent.entry, -1) << step.add;
  }
  // A path of MAX_PATH characters leaves no room for the terminating NUL in a buffer of that size.
  // It is ignored, not cut.
  std::string tooLong(MAX_PATH, 'x');
  AddRecentList(&recent, tooLong.c_str());
  EXPECT_EQ(Paths(recent), (std::vector<std::string>{"a.txt", "e.txt", "d.txt", "c.txt"}));
}

TEST_F(RecentListsTest, RemovedOnesCloseUpAndAllSurviveARestart) {
  RecentLists recent;
  ReadRecentLists(&recent);
  // Added from the oldest to the newest, so /l/1.txt ends up first.
  for (const char* path : {"/l/4.txt", "/l/3.txt", "/l/2 with blanks.txt", "/l/1.txt"})
    AddRecentList(&recent, path);
  recent.entry = 12;
  ASSERT_EQ(WriteRecentLists(&recent), 1);
  RecentLists back;
  ReadRecentLists(&back);
  EXPECT_EQ(Paths(back), Paths(recent));
  EXPECT_EQ(back.entry, 12);

  RemoveRecentList(&back, 1);
  EXPECT_EQ(Paths(back), (std::vector<std::string>{"/l/1.txt", "/l/3.txt", "/l/4.txt", ""}));
  EXPECT_EQ(back.entry, 12);  // still the first list's
  // Now the first list itself goes, and the entry number goes with it instead of passing to
  // /l/3.txt.
  RemoveRecentList(&back, 0);
  EXPECT_EQ(Paths(back), (std::vector<std::string>{"/l/3.txt", "/l/4.txt", "", ""}));
  EXPECT_EQ(back.entry, -1);
  ASSERT_EQ(WriteRecentLists(&back), 1);
  RecentLists again;
  ReadRecentLists(&again);
  EXPECT_EQ(Paths(again), Paths(back));
  EXPECT_EQ(again.entry, -1);
}

TEST_F(RecentListsTest, GapsInTheFileCloseUp) {
  // LIST1 and LIST3 are missing, so the paths found move up to the first two places. A negative
  // ENTRY reads as -1.
  ASSERT_TRUE(WriteTextFile(configHome.Join("taviro/TAVIRO.INI"),
                            "[RECENT]\r\nLIST2=/b.txt\r\nLIST4=/d.txt\r\nENTRY=-5\r\n"));
  RecentLists recent;
  ReadRecentLists(&recent);
  EXPECT_EQ(Paths(recent), (std::vector<std::string>{"/b.txt", "/d.txt", "", ""}));
  EXPECT_EQ(recent.entry, -1);
}

TEST_F(RecentListsTest, OpenLastIsAnOptionOffByDefault) {
  // Set to the opposite of the default first, so the 0 below must come from ReadOptions and not
  // from an untouched variable.
  startOptions.openLastList = 1;
  ReadOptions();
  EXPECT_EQ(startOptions.openLastList, 0);
  startOptions.openLastList = 1;
  ASSERT_EQ(WriteOptions(), 1);
  startOptions.openLastList = 0;
  ReadOptions();
  EXPECT_EQ(startOptions.openLastList, 1);
}

}  // namespace
