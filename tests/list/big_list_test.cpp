/*
 * Runs lists of ten thousand and of a million entries through load, filter, save, export and
 * reload, and compares each result with texts built beside the input or copied before the list is
 * let go. Both tests work on the one pictureList and on listOptions, so ReleaseList comes before
 * each load that follows another list. ListTexts gives strings of its own, which is why its result
 * can still be compared after the release.
 */
#include "list/export.h"
#include "list/list_file.h"
#include "list/list_search.h"
#include "list/step.h"
#include "tests/list/support/list_test_support.h"

#include <string>
#include <vector>

namespace {

using BigListTest = ListTest;

TEST_F(BigListTest, TenThousandAndOneEntriesFromATreeSavedLoadedAndExported) {
  std::string base = dir.path + "/";
  for (int d = 0; d < 10; ++d) {
    std::string sub = base + "pics" + std::to_string(d) + "/";
    MakeDirectory(sub);
    for (int i = 0; i < 1000; ++i) WriteTextFile(sub + "p" + std::to_string(1000 + i) + ".gif", "");
  }
  WriteTextFile(base + "top.gif", "");
  // The pattern is in capitals and the file names are not, so the count of 10 * 1000 + 1 also
  // shows that case does not matter and that subfolders are searched.
  ASSERT_NE(CreateList(base.c_str(), "*.GIF"), nullptr);
  ASSERT_EQ(pictureList.count, 10001);
  EXPECT_EQ(std::string(pictureList.entries[0]), "+   " + base + "top.gif");
  SetTag(&pictureList.entries[42], 2, 1);
  SetTag(&pictureList.entries[10000], 0, 0);
  const std::vector<std::string> created = ListTexts();

  std::string listPath = dir.Join("big.txt");
  ASSERT_EQ(SaveList(listPath.c_str(), pictureList.entries), 1);
  ReleaseList();
  ASSERT_NE(LoadList(listPath.c_str()), nullptr);
  EXPECT_EQ(ListTexts(), created);
  EXPECT_EQ(askCount, 0);

  std::string exportPath = dir.Join("big.bat");
  // Tag 2 stands on entry 42 alone, so the filtered export is a single line. substr(4) drops the
  // four tag characters, and the blank before the empty suffix is still written.
  listOptions.filterTags[2] = 1;
  ASSERT_EQ(ExportList(exportPath.c_str(), pictureList.entries, 0, 1, "view ", ""), 1);
  EXPECT_EQ(ReadTextFile(exportPath), "view " + created[42].substr(4) + " \r\n");
  ASSERT_EQ(ExportList(exportPath.c_str(), pictureList.entries, 1, 0, "*", ""), 1);
  ReleaseList();
  ASSERT_NE(LoadList(exportPath.c_str()), nullptr);
  EXPECT_EQ(ListTexts(), created);
}

// A million entries with comments here and there: the load keeps them all, a filtered search
// from the first entry finds the only one that passes (the last), the save writes the file's own
// bytes back, and that file loads to the same list.
TEST_F(BigListTest, AMillionEntriesLoadFilterSaveAndReload) {
  const int entries = 1000000;
  std::string content = ";DON'T MODIFY NEXT TWO LINES\r\n;${TV_QX}\r\n;$FLAGS=4\r\n";
  // The longest plain line has 32 bytes and every tenth one at most 12 more, about 33 on average,
  // so 40 for each spares the string from growing.
  content.reserve(static_cast<size_t>(entries) * 40);
  for (int i = 0; i < entries - 1; ++i) {
    content += "+ + /photos/" + std::to_string(i / 1000) + "/IMG_" + std::to_string(i) + ".JPG";
    content += i % 10 == 0 ? "|seen " + std::to_string(i) + "\r\n" : "\r\n";
  }
  content += "+  +/photos/last.jpg|the one\r\n";
  std::string listPath = dir.Join("million.txt");
  WriteTextFile(listPath, content);

  ASSERT_NE(LoadList(listPath.c_str()), nullptr);
  ASSERT_EQ(pictureList.count, entries);
  EXPECT_EQ(pictureList.cutFrom, 0);
  EXPECT_STREQ(pictureList.entries[123456], "+ + /photos/123/IMG_123456.JPG");
  EXPECT_STREQ(GetComment(0), "seen 0");
  listOptions.filterTags[3] = 1;
  int found = -1;
  for (int i = 0; pictureList.entries[i] != nullptr && found < 0; ++i)
    if (EntryPassesFilter(&pictureList.entries[i])) found = i;
  EXPECT_EQ(found, entries - 1);
  // Next from the first entry goes to the last, the only one that passes; from there Previous
  // and Next both reach the list's ends.
  StepTarget next = FindStep(&pictureList, 1);
  EXPECT_EQ(next.index, entries - 1);
  ASSERT_TRUE(SetCurrentEntry(&pictureList, next.index));
  EXPECT_EQ(FindStep(&pictureList, -1).reachedStart, 1);
  EXPECT_EQ(FindStep(&pictureList, 1).reachedEnd, 1);
  EXPECT_EQ(FindStep(&pictureList, 0).index, entries - 1);
  EXPECT_STREQ(pictureList.comments[entries - 1], "the one");
  EXPECT_STREQ(pictureList.comments[999990], "seen 999990");

  std::string savedPath = dir.Join("saved.txt");
  ASSERT_EQ(SaveList(savedPath.c_str(), pictureList.entries), 1);
  // Comparing bytes covers the comments too, which ListTexts leaves out. EXPECT_TRUE keeps a
  // mismatch from printing tens of megabytes.
  EXPECT_TRUE(ReadTextFile(savedPath) == content) << "the saved file differs";
  const std::vector<std::string> loaded = ListTexts();
  ReleaseList();
  ASSERT_NE(LoadList(savedPath.c_str()), nullptr);
  EXPECT_EQ(pictureList.count, entries);
  EXPECT_TRUE(ListTexts() == loaded) << "the reloaded list differs";
}

}  // namespace
