/*
 * Checks the search for entries that pass the tag filter, the report of which end a step ran into,
 * and the setting of the current index. The tests share a five-entry list, and switch the filter
 * on through listOptions.filterTags, which the fixture clears before each test. FindStep only
 * reports an index and leaves current alone; SetCurrentEntry is what changes it.
 */
#include "list/step.h"
#include "tests/list/support/list_test_support.h"

namespace {

using StepTest = ListTest;

// Entries 0..4; tag V set on 1 and 3.
void MakeTaggedList() {
  MakeList({"    a", "+   b", "    c", "+   d", "    e"}, false);
}

// From 2 forward the search passes the untagged entry and finds 3. A start outside 0..4 gives -1
// even when the direction leads into the list, as from -1 by 1, and so does direction 0.
TEST_F(StepTest, FindPassingEntryIncludesItsStartAndStopsAtTheEnds) {
  MakeTaggedList();
  listOptions.filterTags[0] = 1;
  struct Case {
    int from;
    int direction;
    int found;
  } cases[] = {{0, 1, 1},   {1, 1, 1},   {2, 1, 3},   {4, 1, -1},    {4, -1, 3}, {2, -1, 1},
               {0, -1, -1}, {-1, 1, -1}, {5, -1, -1}, {9999, 1, -1}, {2, 0, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(FindPassingEntry(&pictureList, c.from, c.direction), c.found)
        << c.from << " by " << c.direction;
}

TEST_F(StepTest, WithoutAFilterEveryEntryPasses) {
  MakeTaggedList();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(FindPassingEntry(&pictureList, i, 1), i);
    EXPECT_EQ(FindPassingEntry(&pictureList, i, -1), i);
  }
}

// A step other than 0 starts beside current: from 3 by 1 only the untagged entry 4 is left, so the
// index is -1 and reachedEnd is set.
TEST_F(StepTest, AStepSaysWhichEndItRanInto) {
  MakeTaggedList();
  listOptions.filterTags[0] = 1;
  struct Case {
    int current;
    int step;
    StepTarget target;
  } cases[] = {
      {0, 0, {1, 0, 0}},  // step 0 searches forward from current itself
      {1, 0, {1, 0, 0}},   {1, 1, {3, 0, 0}},  {3, 1, {-1, 0, 1}},  {3, -1, {1, 0, 0}},
      {1, -1, {-1, 1, 0}}, {4, 0, {-1, 0, 1}}, {0, -1, {-1, 1, 0}},
  };
  for (const Case& c : cases) {
    pictureList.current = c.current;
    StepTarget got = FindStep(&pictureList, c.step);
    EXPECT_EQ(got.index, c.target.index) << c.current << " by " << c.step;
    EXPECT_EQ(got.reachedStart, c.target.reachedStart) << c.current << " by " << c.step;
    EXPECT_EQ(got.reachedEnd, c.target.reachedEnd) << c.current << " by " << c.step;
    EXPECT_EQ(pictureList.current, c.current);
  }
}

TEST_F(StepTest, NoListFindsNothing) {
  EXPECT_EQ(FindPassingEntry(&pictureList, 0, 1), -1);
  StepTarget got = FindStep(&pictureList, 1);
  EXPECT_EQ(got.index, -1);
  EXPECT_FALSE(SetCurrentEntry(&pictureList, 0));
}

TEST_F(StepTest, SetCurrentEntryRefusesIndexesOutsideTheList) {
  MakeTaggedList();
  pictureList.current = 2;
  for (int bad : {-1, 5, 10000}) {
    EXPECT_FALSE(SetCurrentEntry(&pictureList, bad)) << bad;
    EXPECT_EQ(pictureList.current, 2);
  }
  EXPECT_TRUE(SetCurrentEntry(&pictureList, 4));
  EXPECT_EQ(pictureList.current, 4);
}

}  // namespace
