// The list after file operations: the entries chosen, paths rewritten with their tags, entries
// taken out with their comments, missing files' entries dropped, and the list put back.
#include "list/list_edit.h"
#include "tests/list/support/list_test_support.h"

namespace {

using Texts = std::vector<std::string>;
using ListEditTest = ListTest;

// Tag 0 stands on a, b and d, tag 1 on b and c. With the filter on tag 0, entry 2 is not among the
// filtered, yet kCurrent and kTagged with tag 1 both pick it: the filter does not narrow them.
TEST_F(ListEditTest, ChoosesTheEntryOnShowTheFilteredOrTheTagged) {
  MakeList({"+   a", "++  b", " +  c", "+ + d"}, true);
  pictureList.current = 2;
  listOptions.filterTags[0] = 1;  // V, alone
  listOptions.filterTags[1] = 0;
  listOptions.filterTags[2] = 0;
  listOptions.filterTags[3] = 0;
  struct Case {
    EntryChoice choice;
    int tag;
    std::vector<int> chosen;
  } cases[] = {{EntryChoice::kCurrent, 0, {2}},
               {EntryChoice::kFiltered, 0, {0, 1, 3}},
               {EntryChoice::kTagged, 1, {1, 2}},
               {EntryChoice::kTagged, 2, {3}},
               {EntryChoice::kTagged, 3, {}}};
  for (const Case& c : cases) EXPECT_EQ(ChooseEntries(c.choice, c.tag), c.chosen);
}

TEST_F(ListEditTest, MovedPathKeepsTagsAndComment) {
  MakeList({"+ + /p/a.bmp", "    /p/b.bmp"}, true);
  pictureList.current = 1;
  ASSERT_EQ(SetComment(0, "keeper"), 1);
  // Cleared here so that the true below can only come from the new path.
  pictureList.dirty = false;
  EXPECT_TRUE(SetEntryPath(0, "/q/a.bmp"));
  // A bar ends the path in a saved line, so a path with one is refused and its entry stays as it
  // was.
  EXPECT_FALSE(SetEntryPath(1, "bad|path"));
  EXPECT_EQ(ListTexts(), (Texts{"+ + /q/a.bmp", "    /p/b.bmp"}));
  EXPECT_STREQ(GetComment(0), "keeper");
  EXPECT_TRUE(pictureList.dirty);
}

TEST_F(ListEditTest, RemovedEntriesTakeTheirCommentsAndCurrentStaysOrGoesOn) {
  MakeList({"+   a", "+   b", "+   c", "+   d", "+   e"}, true);
  pictureList.current = 4;
  for (int i = 0; i < 5; ++i) ASSERT_EQ(SetComment(i, std::string(1, 'A' + i).c_str()), 1);
  // In the first row b and d go while d is current: the next one left is e, whose index falls from
  // 4 to 2. In the second row c stays current and moves from 2 to 1.
  struct Case {
    int current;
    std::vector<int> out;
    Texts left;
    int currentAfter;
  } cases[] = {{3, {1, 3}, {"+   a", "+   c", "+   e"}, 2},  // on to the next one left
               {2, {0}, {"+   b", "+   c", "+   d", "+   e"}, 1},
               {4, {3, 4}, {"+   a", "+   b", "+   c"}, 2}};  // the last one left
  // One snapshot serves every case: each starts from the five entries and their comments again,
  // whatever the case before took out.
  ListSnapshot whole = TakeListSnapshot();
  for (const Case& c : cases) {
    ASSERT_TRUE(RestoreListSnapshot(whole));
    pictureList.current = c.current;
    RemoveEntries(c.out);
    EXPECT_EQ(ListTexts(), c.left);
    EXPECT_EQ(pictureList.current, c.currentAfter);
    pictureList.current = 0;
    // Comments must move with their entries: with a taken out, entry 0 is b and its comment B.
    EXPECT_EQ(GetComment(0), std::string(1, c.left[0].back() - 'a' + 'A'));
  }
  ASSERT_TRUE(RestoreListSnapshot(whole));
  EXPECT_EQ(pictureList.count, 5);
  EXPECT_EQ(pictureList.entries[5], nullptr);
  pictureList.current = 4;
  EXPECT_STREQ(GetComment(4), "E");
}

TEST_F(ListEditTest, MissingFilesAreTakenOut) {
  ASSERT_TRUE(WriteTextFile(dir.Join("here.bmp"), "x"));
  MakeList(
      {"+   " + dir.Join("here.bmp"), "+   " + dir.Join("gone.bmp"), "+   " + dir.Join("gone.gif")},
      true);
  EXPECT_EQ(RemoveMissingEntries(), 2);
  EXPECT_EQ(ListTexts(), (Texts{"+   " + dir.Join("here.bmp")}));
}

TEST_F(ListEditTest, ASnapshotOfAnotherListIsNotRestored) {
  MakeList({"+   a"}, true);
  ListSnapshot old = TakeListSnapshot();
  MakeList({"+   x", "+   y"}, true);
  // A snapshot goes back only onto the list it was taken from. After another MakeList the call
  // returns false and changes nothing.
  EXPECT_FALSE(RestoreListSnapshot(old));
  EXPECT_EQ(ListTexts(), (Texts{"+   x", "+   y"}));
}

}  // namespace

namespace {

TEST_F(ListEditTest, AddedFolderBringsOnlyNewPathsAndKeepsTags) {
  for (const char* name : {"a.gif", "b.gif", "c.gif", "notes.txt"})
    ASSERT_TRUE(WriteTextFile(dir.Join(std::string("pics/") + name), "x"));
  std::string pics = dir.Join("pics") + "/";
  for (bool withComments : {true, false}) {
    // b.gif is listed under the very path the search will find, so only a.gif and c.gif are new;
    // notes.txt does not match. New entries go to the end with tag 0 set, and b.gif keeps its own
    // tags.
    MakeList({"+ + " + pics + "b.gif", "    /elsewhere/z.bmp"}, withComments);
    pictureList.dirty = false;
    EXPECT_EQ(AddSearchToList(pics.c_str(), "*.gif"), 2);
    EXPECT_EQ(ListTexts(), (Texts{"+ + " + pics + "b.gif", "    /elsewhere/z.bmp",
                                  "+   " + pics + "a.gif", "+   " + pics + "c.gif"}));
    EXPECT_TRUE(pictureList.dirty);
    EXPECT_EQ(AddSearchToList(pics.c_str(), "*.gif"), 0);
    EXPECT_EQ(pictureList.count, 4);
  }
}

}  // namespace
