/*
 * Sorts small hand-written lists through SortList and compares pairs of names through
 * CompareNatural. Most tests build the shared pictureList with MakeList, sort it in place and read
 * it back with ListTexts. An entry text is four tag columns followed by the path, so the names
 * begin at the fifth character. Tables give the wanted order as indexes into the unsorted texts,
 * and the list is built again for each row so that no row starts from an earlier result.
 */
#include "list/sort.h"

#include <sys/stat.h>
#include <utime.h>

#include "tests/list/support/list_test_support.h"

namespace {

using SortTest = ListTest;

// Reduces a comparison result to -1, 0 or 1, because only its sign matters: 7 gives 1 - 0 = 1.
int Sign(int v) {
  return (v > 0) - (v < 0);
}

// Digit runs may be longer than any built-in integer holds: the two 20 and 21 digit numbers exceed
// 64 bits and must still compare by value. Leading zeros count last: x007y comes before x7z
// because y is before z, and pic1 comes before pic01 only because nothing else differs.
TEST(NaturalOrderTest, RunsOfDigitsCompareByValue) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"pic2.bmp", "pic10.bmp", -1},
      {"pic10.bmp", "pic9.bmp", 1},
      {"Pic2", "pic2", 0},
      {"a1b2", "a1b10", -1},
      {"pic1", "pic01", -1},
      {"pic01", "pic1", 1},
      {"abc", "abcd", -1},
      {"b", "A", 1},
      {"x007y", "x7z", -1},
      {"99999999999999999999", "100000000000000000000", -1},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(CompareNatural(c.a, c.b)), c.order) << c.a << " / " << c.b;
    // Swapping the arguments must flip the sign, or a sort could not rely on the order.
    EXPECT_EQ(Sign(CompareNatural(c.b, c.a)), -c.order) << c.b << " / " << c.a;
  }
}

TEST_F(SortTest, EachNameKeyGivesItsOrder) {
  // kSortName ignores folder and case but compares digits one by one, so pic10.gif comes before
  // pic2.bmp; kSortNaturalName puts 2 before 10. By type the order is bmp, gif, pcx.
  const std::vector<std::string> texts = {"    b/pic10.gif", "    a/pic2.bmp", "    a/Pic1.pcx",
                                          "    ab/pic3.bmp", "    pic20.gif"};
  struct Case {
    SortKey key;
    bool reverse;
    std::vector<int> order;  // indexes into texts
  } cases[] = {
      {kSortName, false, {2, 0, 1, 4, 3}},       {kSortNaturalName, false, {2, 1, 3, 0, 4}},
      {kSortNaturalName, true, {4, 0, 3, 1, 2}}, {kSortFolderAndName, false, {2, 1, 3, 0, 4}},
      {kSortType, false, {1, 3, 0, 4, 2}},
  };
  for (const Case& c : cases) {
    MakeList(texts, false);
    ASSERT_TRUE(SortList(&pictureList, c.key, c.reverse));
    std::vector<std::string> want;
    for (int i : c.order) want.push_back(texts[static_cast<size_t>(i)]);
    EXPECT_EQ(ListTexts(), want) << "key " << c.key << (c.reverse ? " reversed" : "");
  }
}

// In ASCII '-' comes before '/', so comparing whole paths as plain text would put a-b ahead of a.
TEST_F(SortTest, FolderAndNamePutsAFoldersFilesTogether) {
  MakeList({"    a-b/1.bmp", "    a/x/1.bmp", "    a/2.bmp", "    a/10.bmp"}, false);
  ASSERT_TRUE(SortList(&pictureList, kSortFolderAndName, false));
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{"    a/2.bmp", "    a/10.bmp", "    a/x/1.bmp",
                                                   "    a-b/1.bmp"}));
}

TEST_F(SortTest, TagsCommentsAndTheEntryOnShowMoveWithTheirEntries) {
  MakeList({"+   c10.bmp", " +  c2.bmp", "  + c1.bmp"}, true);
  pictureList.current = 2;
  ASSERT_EQ(SetComment(0, "ten"), 1);
  ASSERT_EQ(SetComment(1, "two"), 1);
  pictureList.current = 1;
  // Cleared after the setup, so that the flag checked below can only have been set by SortList.
  pictureList.dirty = false;
  ASSERT_TRUE(SortList(&pictureList, kSortNaturalName, false));
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{"  + c1.bmp", " +  c2.bmp", "+   c10.bmp"}));
  EXPECT_EQ(pictureList.comments[0], nullptr);
  EXPECT_STREQ(pictureList.comments[1], "two");
  EXPECT_STREQ(pictureList.comments[2], "ten");
  EXPECT_EQ(pictureList.current, 1);
  EXPECT_TRUE(pictureList.dirty);
  // The null that ends the list must still follow the third entry, since ListTexts reads up to it.
  EXPECT_EQ(pictureList.entries[3], nullptr);
}

TEST_F(SortTest, DateAndSizeReadTheFilesAndPutMissingOnesLast) {
  std::string big = dir.Join("big.bmp"), small = dir.Join("small.bmp"), mid = dir.Join("mid.bmp");
  // The sizes 300, 1 and 20 give another order than the dates set below, so a mix-up of the two
  // keys shows. The missing file stays last in reverse too, so reverse is not a plain
  // back-to-front copy.
  ASSERT_TRUE(WriteTextFile(big, std::string(300, 'x')));
  ASSERT_TRUE(WriteTextFile(small, "x"));
  ASSERT_TRUE(WriteTextFile(mid, std::string(20, 'x')));
  // Oldest: big, then small, then mid.
  struct utimbuf times[] = {{1000000, 1000000}, {2000000, 2000000}, {3000000, 3000000}};
  ASSERT_EQ(utime(big.c_str(), &times[0]), 0);
  ASSERT_EQ(utime(small.c_str(), &times[1]), 0);
  ASSERT_EQ(utime(mid.c_str(), &times[2]), 0);
  const std::vector<std::string> texts = {"    " + dir.Join("gone.bmp"), "    " + mid, "    " + big,
                                          "    " + small};
  struct Case {
    SortKey key;
    bool reverse;
    std::vector<int> order;
  } cases[] = {
      {kSortSize, false, {3, 1, 2, 0}},
      {kSortSize, true, {2, 1, 3, 0}},
      {kSortDate, false, {2, 3, 1, 0}},
      {kSortDate, true, {1, 3, 2, 0}},
  };
  for (const Case& c : cases) {
    MakeList(texts, false);
    ASSERT_TRUE(SortList(&pictureList, c.key, c.reverse));
    std::vector<std::string> want;
    for (int i : c.order) want.push_back(texts[static_cast<size_t>(i)]);
    EXPECT_EQ(ListTexts(), want) << "key " << c.key << (c.reverse ? " reversed" : "");
  }
}

// Without folder and case the three names are equal. Reversing must not turn equal entries round
// either.
TEST_F(SortTest, EqualKeysKeepTheirOrder) {
  MakeList({"    x/a.bmp", "    y/A.bmp", "    z/a.bmp"}, false);
  ASSERT_TRUE(SortList(&pictureList, kSortName, false));
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{"    x/a.bmp", "    y/A.bmp", "    z/a.bmp"}));
  ASSERT_TRUE(SortList(&pictureList, kSortName, true));
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{"    x/a.bmp", "    y/A.bmp", "    z/a.bmp"}));
}

TEST_F(SortTest, NoListIsRefused) {
  EXPECT_FALSE(SortList(&pictureList, kSortName, false));
  EXPECT_FALSE(pictureList.dirty);
}

}  // namespace
