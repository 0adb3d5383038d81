#include "list/list_search.h"
#include "tests/list/support/list_test_support.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class ListSearchTest : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    root = dir.path + "/";
    for (const char* name : {"b.gif", "A.GIF", "c.Gif", "x.bmp", ".hidden.gif", "sub/z.gif",
                             "sub/deeper/y.GIF", "Alpha/q.gif", ".dot/h.gif", "sub/.h.gif"}) {
      std::filesystem::path path = dir.Join(name);
      MakeDirectory(path.parent_path().string());
      WriteTextFile(path.string(), "x");
    }
    MakeDirectory(dir.Join("dir.gif"));  // a directory matching the pattern is no entry
  }
  std::string Entry(const std::string& relative) { return "+   " + root + relative; }
  std::string root;
};

TEST_F(ListSearchTest, RecursionListsFilesBeforeSubdirectoriesDepthFirst) {
  // A link back up the tree is not followed, so the search ends.
  std::filesystem::create_directory_symlink(dir.path, dir.Join("sub/loop"));
  ASSERT_NE(CreateList(root.c_str(), "*.gif"), nullptr);
  EXPECT_EQ(ListTexts(),
            (Texts{Entry("A.GIF"), Entry("b.gif"), Entry("c.Gif"), Entry("Alpha/q.gif"),
                   Entry("sub/z.gif"), Entry("sub/deeper/y.GIF")}));
  EXPECT_EQ(pictureList.count, 6);
  EXPECT_EQ(pictureList.current, 0);
  EXPECT_TRUE(pictureList.dirty);
  // The new list keeps a comment typed on it.
  ASSERT_EQ(SetComment(0, "kept"), 1);
  EXPECT_STREQ(GetComment(0), "kept");
}

TEST_F(ListSearchTest, WithoutRecursionOnlyTheDirectory) {
  listOptions.recurseSubdirs = 0;
  ASSERT_NE(CreateList(root.c_str(), "*.gif"), nullptr);
  EXPECT_EQ(ListTexts(), (Texts{Entry("A.GIF"), Entry("b.gif"), Entry("c.Gif")}));
}

TEST_F(ListSearchTest, NothingFoundGivesNoListButADirtyFlag) {
  MakeList({"+   old"}, false);
  struct Case {
    std::string directory;
    const char* pattern;
  } cases[] = {{root, "*.jpg"}, {root, ""}, {root + "missing/", "*.*"}};
  for (const Case& c : cases) {
    pictureList.dirty = false;
    EXPECT_EQ(CreateList(c.directory.c_str(), c.pattern), nullptr) << c.pattern;
    EXPECT_EQ(pictureList.entries, nullptr);  // the old list is gone too
    EXPECT_EQ(pictureList.count, 0);
    EXPECT_TRUE(pictureList.dirty);
  }
}

// Only regular files become entries: a FIFO would block the viewer that opens it, a device would
// be read without end. A link to a picture is one; a dangling link is not; a linked folder is not
// entered, and a folder named like a picture is searched but is no entry.
TEST_F(ListSearchTest, OnlyRegularFilesAreListed) {
  TempDir other;
  std::string top = other.path + "/";
  WriteTextFile(top + "a.gif", "x");
  MakeDirectory(top + "folder.gif");
  WriteTextFile(top + "folder.gif/in.gif", "x");
  ASSERT_EQ(mkfifo((top + "fifo.gif").c_str(), 0600), 0);
  ASSERT_EQ(symlink((top + "a.gif").c_str(), (top + "link.gif").c_str()), 0);
  ASSERT_EQ(symlink((top + "gone.gif").c_str(), (top + "dangling.gif").c_str()), 0);
  ASSERT_EQ(symlink((top + "folder.gif").c_str(), (top + "linked").c_str()), 0);
  ASSERT_EQ(symlink("/dev/zero", (top + "zero.gif").c_str()), 0);
  ASSERT_NE(CreateList(top.c_str(), "*.gif"), nullptr);
  EXPECT_EQ(ListTexts(), (Texts{"+   " + top + "a.gif", "+   " + top + "link.gif",
                                "+   " + top + "folder.gif/in.gif"}));
}

TEST_F(ListSearchTest, NamesTooLongOrUnstorableAreSkippedNeverCut) {
  TempDir other;
  std::string base = other.path + "/";
  // A path of exactly 259 characters is kept; one of 260 is skipped.
  std::string fits = std::string(kPathMax - base.size() - 4, 'f') + ".gif";
  std::string tooLong = std::string(kPathMax + 1 - base.size() - 4, 'g') + ".gif";
  for (const std::string& name : {fits, tooLong, std::string("bar|x.gif"), std::string("ok.gif")})
    WriteTextFile(base + name, "x");
  ASSERT_NE(CreateList(base.c_str(), "*.gif"), nullptr);
  EXPECT_EQ(ListTexts(), (Texts{"+   " + base + fits, "+   " + base + "ok.gif"}));

  // A "|" in a directory's name would split the entry's line just as one in a file's name.
  TempDir tree;
  std::string top = tree.path + "/";
  for (const char* name : {"a.gif", "bar|dir/b.gif", "sub/c.gif"}) {
    MakeDirectory(std::filesystem::path(top + name).parent_path().string());
    WriteTextFile(top + name, "x");
  }
  ASSERT_NE(CreateList(top.c_str(), "*.gif"), nullptr);
  EXPECT_EQ(ListTexts(), (Texts{"+   " + top + "a.gif", "+   " + top + "sub/c.gif"}));
  std::string barred = top + "bar|dir/";
  EXPECT_EQ(CreateList(barred.c_str(), "*.gif"), nullptr);
}

// Long names fill many pool blocks and many files grow the arrays: every one is kept, in order,
// and the subdirectory's files come after the directory's own.
TEST_F(ListSearchTest, EveryMatchingFileIsKept) {
  TempDir other;
  std::string base = other.path + "/";
  const size_t nameLength = 200;
  const int files = 3000;
  for (int i = 0; i < files; ++i) {
    std::string number = std::to_string(10000 + i);
    WriteTextFile(base + number + std::string(nameLength - number.size() - 4, 'n') + ".gif", "x");
  }
  for (int d = 0; d < 11; ++d) {
    std::string sub = base + "zsub" + std::to_string(10 + d) + "/";
    MakeDirectory(sub);
    for (int i = 0; i < 1000; ++i) WriteTextFile(sub + std::to_string(1000 + i) + ".gif", "");
  }
  ASSERT_NE(CreateList(base.c_str(), "*.gif"), nullptr);
  ASSERT_EQ(pictureList.count, files + 11000);
  EXPECT_EQ(std::string(pictureList.entries[files - 1]).substr(4 + base.size(), 5),
            std::to_string(10000 + files - 1));
  EXPECT_EQ(std::string(pictureList.entries[files]), "+   " + base + "zsub10/1000.gif");
  EXPECT_EQ(ListTexts().back(), "+   " + base + "zsub20/1999.gif");
  EXPECT_EQ(pictureList.entries[pictureList.count], nullptr);
}

}  // namespace
