#include "list/settings.h"
#include "tests/list/support/list_test_support.h"

#include <filesystem>
#include <string>

namespace {

using ListSettingsTest = ListTest;

std::string IniPath(const TempDir& home) {
  return home.Join("taviro/TAVIRO.INI");
}

TEST_F(ListSettingsTest, FirstRunGivesTheDefaults) {
  listOptions = ListOptions{{9, 9, 9, 9}, 0, 0};
  ReadOptions();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(listOptions.filterTags[t], 0);
  EXPECT_EQ(listOptions.orTags, 1);
  EXPECT_EQ(listOptions.recurseSubdirs, 1);
  WindowPlacement placement{1, 2, 3, 4};
  ReadWindowPlacement(&placement);
  EXPECT_EQ(placement.left, CW_USEDEFAULT);
  EXPECT_EQ(placement.top, CW_USEDEFAULT);
  EXPECT_EQ(placement.width, CW_USEDEFAULT);
  EXPECT_EQ(placement.height, CW_USEDEFAULT);
  EXPECT_EQ(CW_USEDEFAULT, static_cast<int>(0x80000000u));
}

TEST_F(ListSettingsTest, StoredValuesReadAndWriteBackAsFlags) {
  MakeDirectory(configHome.Join("taviro"));
  WriteFile(IniPath(configHome),
            "[OPTIONS]\nFILTER0=0\nFILTER2=5\nFILTER3=abc\nSUBDIR=256\nORTAGS=257\n");
  ReadOptions();
  EXPECT_EQ(listOptions.filterTags[0], 0);
  EXPECT_EQ(listOptions.filterTags[1], 0);
  EXPECT_EQ(listOptions.filterTags[2], 5);
  EXPECT_EQ(listOptions.filterTags[3], 0);
  EXPECT_EQ(listOptions.recurseSubdirs, 0);  // only the low 8 bits count
  EXPECT_EQ(listOptions.orTags, 1);
  ASSERT_EQ(WriteOptions(), 1);
  EXPECT_EQ(ReadFile(IniPath(configHome)),
            "[OPTIONS]\nFILTER0=0\nFILTER2=1\nFILTER3=0\nSUBDIR=0\nORTAGS=1\nFILTER1=0\n");
}

TEST_F(ListSettingsTest, OptionsAndPlacementRoundTrip) {
  listOptions = ListOptions{{1, 0, 1, 0}, 0, 1};
  ASSERT_EQ(WriteOptions(), 1);
  WindowPlacement written{-8, 20, 640, 480};
  ASSERT_EQ(WriteWindowPlacement(&written), 1);
  listOptions = ListOptions{{0, 0, 0, 0}, 1, 0};
  ReadOptions();
  EXPECT_EQ(listOptions.filterTags[0], 1);
  EXPECT_EQ(listOptions.filterTags[1], 0);
  EXPECT_EQ(listOptions.filterTags[2], 1);
  EXPECT_EQ(listOptions.orTags, 0);
  EXPECT_EQ(listOptions.recurseSubdirs, 1);
  WindowPlacement read{};
  ReadWindowPlacement(&read);
  EXPECT_EQ(read.left, -8);
  EXPECT_EQ(read.top, 20);
  EXPECT_EQ(read.width, 640);
  EXPECT_EQ(read.height, 480);
  std::string text = ReadFile(IniPath(configHome));
  EXPECT_NE(text.find("[WINDOW]\nX=-8\nY=20\nW=640\nH=480\n"), std::string::npos) << text;
}

}  // namespace
