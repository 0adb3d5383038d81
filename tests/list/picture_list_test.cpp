/*
 * Checks the operations on single entries of the shared pictureList: tags, the tag filter,
 * comments and the release of the whole list. An entry's text starts with four tag characters,
 * followed by the path, and the tag calls take the address of the entry's slot. MakeList sets up a
 * fresh list for each case, its second argument deciding whether there is a comments array. The
 * filter also depends on the global listOptions, which must be set before it is asked.
 */
#include "list/picture_list.h"
#include "tests/list/support/list_test_support.h"

#include <string>

namespace {

using PictureListTest = ListTest;

// Only a blank means unset. A tab counts as set too, so " \t  a.gif" reads as 0, 1, 0, 0.
TEST_F(PictureListTest, TagCharactersOtherThanBlankReadAsSet) {
  struct Case {
    const char* text;
    int tags[4];
  } cases[] = {{"    a.gif", {0, 0, 0, 0}},
               {"+ + a.gif", {1, 0, 1, 0}},
               {"x*-.a.gif", {1, 1, 1, 1}},
               {" \t  a.gif", {0, 1, 0, 0}}};
  for (const Case& c : cases) {
    MakeList({c.text}, false);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(GetTag(&pictureList.entries[0], t), c.tags[t]) << c.text;
  }
}

TEST_F(PictureListTest, SetTagWritesPlusOrBlankAndAlwaysSetsDirty) {
  MakeList({"x   a.gif"}, false);
  ListEntry* slot = &pictureList.entries[0];
  // The result is the state before the call, not the new one: the "x" already read as set, so this
  // gives 1 while the character becomes a plus.
  EXPECT_EQ(SetTag(slot, 0, 1), 1);  // unchanged state still marks the list dirty
  EXPECT_TRUE(pictureList.dirty);
  EXPECT_STREQ(*slot, "+   a.gif");
  pictureList.dirty = false;
  EXPECT_EQ(SetTag(slot, 3, 0), 0);
  EXPECT_TRUE(pictureList.dirty);
  // Any nonzero state sets the tag and is stored as a plus; the 0 returned is again the old state.
  EXPECT_EQ(SetTag(slot, 2, 7), 0);
  EXPECT_EQ(SetTag(slot, 0, 0), 1);
  EXPECT_STREQ(*slot, "  + a.gif");
}

TEST_F(PictureListTest, BadTagNumbersAndEmptySlotsGiveMinusOneAndChangeNothing) {
  MakeList({"++++a.gif"}, false);
  struct Case {
    int slot;
    int tag;
  } cases[] = {{0, -1}, {0, 4}, {0, 100}, {1, 0}, {1, 3}};
  // Slot 1 is the null that ends the one-entry list, so its address is valid but there is no text
  // behind it. Tag 4 would already be the first character of the path.
  for (const Case& c : cases) {
    EXPECT_EQ(GetTag(&pictureList.entries[c.slot], c.tag), -1);
    EXPECT_EQ(SetTag(&pictureList.entries[c.slot], c.tag, 0), -1);
  }
  EXPECT_FALSE(pictureList.dirty);
  EXPECT_STREQ(pictureList.entries[0], "++++a.gif");
  EXPECT_EQ(pictureList.entries[1], nullptr);
}

TEST_F(PictureListTest, FilterInAndAndOrModes) {
  struct Case {
    const char* text;
    int filter[4];
    int orPasses;
    int andPasses;
  } cases[] = {
      {"    a", {0, 0, 0, 0}, 1, 1},  // nothing selected: everything passes
      {"++++a", {0, 0, 0, 0}, 1, 1}, {" +  a", {0, 1, 1, 0}, 1, 0},  // only tag 1 of tags 1 and 2
      {" ++ a", {0, 1, 1, 0}, 1, 1}, {"+  +a", {0, 1, 1, 0}, 0, 0},  {"+   a", {1, 0, 0, 0}, 1, 1},
      {"    a", {1, 0, 0, 0}, 0, 0}, {"   +a", {5, 0, 0, -1}, 1, 0},  // any nonzero value selects
  };
  for (const Case& c : cases) {
    MakeList({c.text}, false);
    for (int t = 0; t < 4; ++t) listOptions.filterTags[t] = c.filter[t];
    // With orTags one selected tag is enough; without it all selected tags must be set. For " +
    // a" with tags 1 and 2 selected, tag 1 alone passes the first check and fails the second.
    listOptions.orTags = 1;
    EXPECT_EQ(EntryPassesFilter(&pictureList.entries[0]) != 0, c.orPasses != 0) << c.text;
    listOptions.orTags = 0;
    EXPECT_EQ(EntryPassesFilter(&pictureList.entries[0]) != 0, c.andPasses != 0) << c.text;
  }
}

TEST_F(PictureListTest, CommentsAreKeptUpToTheCurrentEntryOnly) {
  MakeList({"    a", "    b", "    c"}, true);
  // The limit is current, not count: index 2 names a real entry below, yet its comment is refused
  // because current is 1.
  pictureList.current = 1;
  EXPECT_EQ(GetComment(0), nullptr);
  EXPECT_EQ(SetComment(1, "beach"), 1);
  EXPECT_STREQ(GetComment(1), "beach");
  EXPECT_EQ(SetComment(1, "sea"), 1);  // replaced
  EXPECT_STREQ(GetComment(1), "sea");
  EXPECT_EQ(SetComment(2, "beyond current"), 0);
  EXPECT_EQ(SetComment(-1, "negative"), 0);
  EXPECT_EQ(GetComment(2), nullptr);
  EXPECT_EQ(GetComment(-1), nullptr);
  EXPECT_FALSE(pictureList.dirty);  // comments alone do not make the list dirty

  // A comment that is too long is cut to kCommentMax characters and still counts as set, unlike a
  // path, which is skipped.
  EXPECT_EQ(SetComment(0, std::string(100, 'c').c_str()), 1);
  EXPECT_EQ(std::string(GetComment(0)), std::string(kCommentMax, 'c'));
}

TEST_F(PictureListTest, ListWithoutCommentsArrayRefusesComments) {
  MakeList({"+   a"}, false);
  EXPECT_EQ(SetComment(0, "x"), 0);
  EXPECT_EQ(GetComment(0), nullptr);
}

TEST_F(PictureListTest, ReleaseListLeavesNoList) {
  MakeList({"    a"}, true);
  ReleaseList();
  EXPECT_EQ(pictureList.entries, nullptr);
  EXPECT_EQ(pictureList.comments, nullptr);
  EXPECT_EQ(pictureList.count, 0);
  // The entries' strings live in the pool, so releasing the list has to empty it as well.
  EXPECT_EQ(stringPool.count, 0);
}

}  // namespace
