/*
 * Writes small lists out as text and compares the files byte for byte. The prefix decides what a
 * line holds: exactly "*" writes tags and path, anything else is put before the bare path. Header
 * and filter mode vary independently of it. One test loads an export back as a list, and the last
 * one checks that a failed export returns 0 and leaves what was there.
 */
#include "list/export.h"
#include "list/list_file.h"
#include "tests/list/support/list_test_support.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using ListExportTest = ListTest;
const std::string kHeader = ";DON'T MODIFY NEXT TWO LINES\r\n;${TV_QX}\r\n;$FLAGS=4\r\n";

std::string Export(const std::string& path, int header, int mode, const char* prefix,
                   const char* suffix) {
  EXPECT_EQ(ExportList(path.c_str(), pictureList.entries, header, mode, prefix, suffix), 1);
  return ReadTextFile(path);
}

TEST_F(ListExportTest, FourLineLayouts) {
  MakeList({"+ + /p/a.gif", "x   /p/b.bmp"}, true);
  pictureList.current = 1;
  SetComment(0, "never exported");
  std::string path = dir.Join("out.bat");
  // Without a header a blank is put between path and suffix, so "/mnt" gives "/p/a.gif /mnt" and
  // an empty suffix still leaves a blank at the line's end. With a header nothing is added, which
  // is why " x" brings its own blank.
  struct Case {
    int header;
    const char* prefix;
    const char* suffix;
    std::string expected;
  } cases[] = {
      {0, "*", "", "+ + /p/a.gif \r\n+   /p/b.bmp \r\n"},
      {0, "copy ", "/mnt", "copy /p/a.gif /mnt\r\ncopy /p/b.bmp /mnt\r\n"},
      {1, "*", "", kHeader + "+ + /p/a.gif\r\n+   /p/b.bmp\r\n"},
      {1, "cp ", " x", kHeader + "cp /p/a.gif x\r\ncp /p/b.bmp x\r\n"},
      {0, " *", "", " */p/a.gif \r\n */p/b.bmp \r\n"},  // not tag mode
      {0, "", "", "/p/a.gif \r\n/p/b.bmp \r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Export(path, c.header, 0, c.prefix, c.suffix), c.expected) << c.prefix;
  EXPECT_FALSE(pictureList.dirty);
}

// Mode 0 ignores the filter, mode 1 writes the entries that pass and mode 2 those that do not. An
// export that selects no entry still succeeds and leaves an empty file.
TEST_F(ListExportTest, FilterModes) {
  MakeList({"+   /p/a", " +  /p/b", "    /p/c"}, false);
  std::string path = dir.Join("out.txt");
  struct Case {
    int filter0;
    int mode;
    std::string expected;
  } cases[] = {
      {1, 0, "/p/a \r\n/p/b \r\n/p/c \r\n"},
      {1, 1, "/p/a \r\n"},
      {1, 2, "/p/b \r\n/p/c \r\n"},
      {0, 1, "/p/a \r\n/p/b \r\n/p/c \r\n"},  // nothing selected: everything passes
      {0, 2, ""},
  };
  for (const Case& c : cases) {
    listOptions.filterTags[0] = c.filter0;
    EXPECT_EQ(Export(path, 0, c.mode, "", ""), c.expected) << c.filter0 << c.mode;
  }
}

TEST_F(ListExportTest, TagModeWithHeaderReadsBackAsTheSameList) {
  std::vector<std::string> texts = {"+ + /p/a.gif", "   +/p/b.bmp", "    /p/c.pcx"};
  MakeList(texts, true);
  std::string path = dir.Join("exported.txt");
  ASSERT_EQ(ExportList(path.c_str(), pictureList.entries, 1, 0, "*", ""), 1);
  ReleaseList();
  ASSERT_NE(LoadList(path.c_str()), nullptr);
  EXPECT_EQ(ListTexts(), texts);
  EXPECT_EQ(askCount, 0);
}

TEST_F(ListExportTest, FailedExportKeepsTheOldFile) {
  MakeList({"+   /p/a"}, false);
  EXPECT_EQ(ExportList(dir.Join("no/dir/x.txt").c_str(), pictureList.entries, 0, 0, "", ""), 0);
  EXPECT_EQ(ExportList("/dev/full", pictureList.entries, 0, 0, "", ""), 0);
  MakeDirectory(dir.Join("taken"));
  EXPECT_EQ(ExportList(dir.Join("taken").c_str(), pictureList.entries, 0, 0, "", ""), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir.Join("taken")));
  // The folder stays writable, so a rename over this file would succeed; the export has to heed
  // the write permission of the file itself.
  std::string locked = dir.Join("locked.bat");
  WriteTextFile(locked, "old");
  std::filesystem::permissions(locked, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(ExportList(locked.c_str(), pictureList.entries, 0, 0, "", ""), 0);
  EXPECT_EQ(ReadTextFile(locked), "old");
}

}  // namespace
