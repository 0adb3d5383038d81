/*
 * Builds lists from paths given directly and tests whether a file is a saved list. The first part
 * checks which paths are stored, that their order is kept and that the rest are counted as
 * skipped. The second checks the signature test alone, which answers false for anything it cannot
 * read.
 */
#include "list/list_file.h"
#include "list/path_list.h"
#include "tests/list/support/list_test_support.h"

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
using PathListTest = ListTest;

TEST_F(PathListTest, OneEntryWithTagVPerStorablePathInTheOrderGiven) {
  std::string longest(kPathMax, 'p'), tooLong(kPathMax + 1, 'p');
  // Starts at a value no count can have, so a number left unset would show.
  int skipped = -1;
  // Four of the eight cannot be stored: one has a "|", one is empty, one has a line feed and one
  // is 260 characters long. The path of exactly 259 is kept.
  ASSERT_NE(CreateListFromPaths({"/p/e.jpg", "a|b.bmp", "/p/d.pcx", "", "two\nlines.gif", longest,
                                 tooLong, "/p/a.bmp"},
                                &skipped),
            nullptr);
  EXPECT_EQ(ListTexts(), (Texts{"+   /p/e.jpg", "+   /p/d.pcx", "+   " + longest, "+   /p/a.bmp"}));
  EXPECT_EQ(skipped, 4);
  EXPECT_EQ(pictureList.count, 4);
  EXPECT_EQ(pictureList.current, 0);
  EXPECT_TRUE(pictureList.dirty);
  // Comments typed on the new list have their slots, so they are kept.
  ASSERT_NE(pictureList.comments, nullptr);
  EXPECT_EQ(SetComment(0, "kept"), 1);
  EXPECT_STREQ(GetComment(0), "kept");
}

TEST_F(PathListTest, NothingStorableGivesNoList) {
  MakeList({"+   old.bmp"}, false);
  int skipped = -1;
  EXPECT_EQ(CreateListFromPaths({"a|b.bmp", ""}, &skipped), nullptr);
  EXPECT_EQ(skipped, 2);
  EXPECT_EQ(pictureList.entries, nullptr);
  EXPECT_EQ(pictureList.comments, nullptr);
  // The caller may pass no counter, and no paths at all.
  EXPECT_EQ(CreateListFromPaths({}, nullptr), nullptr);
}

TEST_F(PathListTest, OnlyASignatureOnTheSecondLineMakesAListFile) {
  struct Case {
    const char* bytes;
    bool list;
  } cases[] = {
      {";DON'T MODIFY NEXT TWO LINES\r\n;${TV_QX}\r\n;$FLAGS=4\r\n+   a.bmp\r\n", true},
      {";header\n;${TV_QX}|comment\n", true},
      {";header\r\n\r\n;${TV_QX}\r\n", true},   // a run of line ends parts two records
      {";${TV_QX}\r\n;second\r\n", false},      // on line 1
      {"\r\n;header\r\n;${TV_QX}\r\n", false},  // an empty first record puts it on line 3
      {";header\r\n;${TV_QX} \r\n", false},     // a trailing blank
      {";header\r\n", false},
      {"BM\x36\x00\x00\x00", false},
      {"", false},
  };
  for (const Case& c : cases) {
    std::string path = dir.Join("file.txt");
    WriteTextFile(path, c.bytes);
    EXPECT_EQ(HasListSignature(path.c_str()), c.list) << c.bytes;
  }
  EXPECT_FALSE(HasListSignature(dir.Join("missing.txt").c_str()));
  EXPECT_FALSE(HasListSignature(dir.path.c_str()));  // a directory
  EXPECT_FALSE(HasListSignature(nullptr));
}

}  // namespace
