/*
 * Checks how a list is built from given paths and how a list file is recognised.
 * CreateListFromPaths replaces the shared pictureList, which the tests then read back through
 * ListTexts and the comment calls, while the optional outcome reports what was left out. Plain
 * paths and folders keep the order they were given in, a folder being replaced by the files found
 * in it. HasListSignature is tested apart from that, on small files written to the fixture's
 * directory.
 */
#include "list/list_file.h"
#include "list/path_list.h"
#include "tests/list/support/list_test_support.h"

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
using PathListTest = ListTest;

// Marks every path as a plain file, so none is searched as a folder. The paths may be made up: the
// tests expect entries for files that were never written.
std::vector<ListPath> Files(const Texts& paths) {
  std::vector<ListPath> items;
  for (const std::string& path : paths) items.push_back(ListPath{path, false});
  return items;
}

TEST_F(PathListTest, OneEntryWithTagVPerStorablePathInTheOrderGiven) {
  // The limit is inclusive: a path of kPathMax characters is stored whole, and one character more
  // gets it skipped instead of cut.
  std::string longest(kPathMax, 'p'), tooLong(kPathMax + 1, 'p');
  PathListOutcome outcome;
  ASSERT_NE(CreateListFromPaths(Files({"/p/e.jpg", "a|b.bmp", "/p/d.pcx", "", "two\nlines.gif",
                                       longest, tooLong, "/p/a.bmp"}),
                                "*.*", &outcome),
            nullptr);
  EXPECT_EQ(ListTexts(), (Texts{"+   /p/e.jpg", "+   /p/d.pcx", "+   " + longest, "+   /p/a.bmp"}));
  // The four are the path with a bar, the empty one, the one with a line break and the over-long
  // one. A bar or a line break inside a path would break up the entry's line when the list is read
  // back.
  EXPECT_EQ(outcome.skipped, 4);
  EXPECT_EQ(outcome.left, 0);
  EXPECT_FALSE(outcome.searchFilled);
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
  PathListOutcome outcome;
  // The old list is gone even though no new one takes its place, so a caller must not count on it
  // after a null result.
  EXPECT_EQ(CreateListFromPaths(Files({"a|b.bmp", ""}), "*.*", &outcome), nullptr);
  EXPECT_EQ(outcome.skipped, 2);
  EXPECT_EQ(pictureList.entries, nullptr);
  EXPECT_EQ(pictureList.comments, nullptr);
  EXPECT_EQ(CreateListFromPaths({}, "*.*", nullptr), nullptr);
  // A folder without a match gives no list either.
  MakeDirectory(dir.Join("empty"));
  EXPECT_EQ(CreateListFromPaths({{dir.Join("empty"), true}}, "*.*", nullptr), nullptr);
  EXPECT_EQ(pictureList.entries, nullptr);
}

TEST_F(PathListTest, FoldersAreSearchedForThePatternInTheirPlace) {
  MakeDirectory(dir.Join("pics/sub"));
  for (const char* name : {"pics/b.gif", "pics/a.gif", "pics/notes.txt", "pics/sub/c.gif"})
    WriteTextFile(dir.Join(name), "x");
  PathListOutcome outcome;
  ASSERT_NE(CreateListFromPaths(
                {{"/p/first.bmp", false}, {dir.Join("pics"), true}, {"/p/last.pcx", false}},
                "*.gif", &outcome),
            nullptr);
  // Only what a folder holds is held against the pattern: notes.txt drops out, while the .bmp and
  // .pcx given directly stay despite "*.gif". The folder's own files come before those of its
  // subdirectory.
  std::string pics = dir.Join("pics") + "/";
  EXPECT_EQ(ListTexts(),
            (Texts{"+   /p/first.bmp", "+   " + pics + "a.gif", "+   " + pics + "b.gif",
                   "+   " + pics + "sub/c.gif", "+   /p/last.pcx"}));
  EXPECT_FALSE(outcome.searchFilled);
  EXPECT_TRUE(pictureList.dirty);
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
  // A path that cannot be read as a file is simply no list file.
  EXPECT_FALSE(HasListSignature(dir.Join("missing.txt").c_str()));
  EXPECT_FALSE(HasListSignature(dir.path.c_str()));  // a directory
  EXPECT_FALSE(HasListSignature(nullptr));
}

}  // namespace
