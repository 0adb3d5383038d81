#include "list/list_search.h"
#include "tests/list/support/list_test_support.h"

#include <algorithm>
#include <filesystem>
#include <string>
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

TEST_F(ListSearchTest, FullPoolSkipsTheRestOfTheDirectoryButNotItsSubdirectories) {
  TempDir other;
  std::string base = other.path + "/";
  const size_t nameLength = 200;
  const size_t bytes = base.size() + nameLength + 5;  // what one entry takes
  const int files = 3000;
  for (int i = 0; i < files; ++i) {
    std::string number = std::to_string(10000 + i);
    WriteTextFile(base + number + std::string(nameLength - number.size() - 4, 'n') + ".gif", "x");
  }
  MakeDirectory(base + "zsub");
  for (int i = 0; i < 20; ++i) WriteTextFile(base + "zsub/" + std::to_string(i) + ".gif", "x");

  ASSERT_NE(CreateList(base.c_str(), "*.gif"), nullptr);
  // Each block takes as many long entries as fit strictly below its size; small entries from
  // the subdirectory then fill what is left in the blocks, in block order.
  const size_t perBlock = 65533 / bytes;
  const int longEntries = static_cast<int>(perBlock * kPoolBlocks);
  ASSERT_LT(longEntries, files);
  // The subdirectory's names come sorted: "0.gif", "1.gif", "10.gif" ... "19.gif", "2.gif" ...
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back(std::to_string(i) + ".gif");
  std::sort(names.begin(), names.end());
  int smallEntries = 0;
  std::vector<size_t> used(kPoolBlocks, perBlock * bytes);
  // The first name that finds no room ends the directory's files.
  for (const std::string& name : names) {
    size_t n = base.size() + std::string("zsub/").size() + name.size() + 5;
    auto block =
        std::find_if(used.begin(), used.end(), [n](size_t u) { return u + n < kPoolBlockSize; });
    if (block == used.end()) break;
    *block += n;
    ++smallEntries;
  }
  ASSERT_GT(smallEntries, 0);
  EXPECT_EQ(pictureList.count, longEntries + smallEntries);
  EXPECT_EQ(std::string(pictureList.entries[longEntries - 1]).substr(4 + base.size(), 5),
            std::to_string(10000 + longEntries - 1));
  EXPECT_NE(std::string(pictureList.entries[longEntries]).find("/zsub/"), std::string::npos);
}

TEST_F(ListSearchTest, ExactlyTenThousandEntriesEndTheSearchEverywhere) {
  TempDir other;
  std::string base = other.path + "/";
  for (int d = 0; d < 11; ++d) {
    std::string sub = base + "d" + std::to_string(10 + d) + "/";
    MakeDirectory(sub);
    for (int i = 0; i < 1000; ++i) WriteTextFile(sub + std::to_string(1000 + i) + ".gif", "");
  }
  ASSERT_NE(CreateList(base.c_str(), "*.*"), nullptr);
  EXPECT_EQ(pictureList.count, kListSlots);
  EXPECT_EQ(ListTexts().back(), "+   " + base + "d19/1999.gif");
}

}  // namespace
