#include "list/export.h"
#include "list/list_file.h"
#include "list/list_search.h"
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
  listOptions.filterTags[2] = 1;
  ASSERT_EQ(ExportList(exportPath.c_str(), pictureList.entries, 0, 1, "view ", ""), 1);
  EXPECT_EQ(ReadTextFile(exportPath), "view " + created[42].substr(4) + " \r\n");
  ASSERT_EQ(ExportList(exportPath.c_str(), pictureList.entries, 1, 0, "*", ""), 1);
  ReleaseList();
  ASSERT_NE(LoadList(exportPath.c_str()), nullptr);
  EXPECT_EQ(ListTexts(), created);
}

}  // namespace
