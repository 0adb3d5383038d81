/*
 * Checks how options, the window's placement and the recent folders travel between the global
 * option structures and the INI file under the fixture's config home. The tests put known wrong
 * values into memory, read, and compare, so a value that was merely left alone cannot pass for one
 * that was read. Missing or unusable values fall back to their defaults, and writing stores the
 * flags as 0 or 1. Window placements are also judged against a screen size before they count as
 * usable.
 */
#include "list/settings.h"
#include "tests/list/support/list_test_support.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

using ListSettingsTest = ListTest;

std::string IniPath(const TempDir& home) {
  return home.Join("taviro/TAVIRO.INI");
}

TEST_F(ListSettingsTest, FirstRunGivesTheDefaults) {
  // Each value here differs from its default, so the checks fail if ReadOptions leaves a field
  // untouched when there is no file.
  listOptions = ListOptions{{9, 9, 9, 9}, 0, 0};
  viewOptions = ViewOptions{1, 1, 0, 1};
  ReadOptions();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(listOptions.filterTags[t], 0);
  EXPECT_EQ(listOptions.orTags, 1);
  EXPECT_EQ(listOptions.recurseSubdirs, 1);
  EXPECT_EQ(viewOptions.fitToWindow, 0);
  EXPECT_EQ(viewOptions.checkerboard, 0);
  EXPECT_EQ(viewOptions.upright, 1);
  EXPECT_EQ(viewOptions.zoomOnStep, 0);
  WindowPlacement placement{1, 2, 3, 4};
  ReadWindowPlacement(&placement);
  EXPECT_EQ(placement.left, CW_USEDEFAULT);
  EXPECT_EQ(placement.top, CW_USEDEFAULT);
  EXPECT_EQ(placement.width, CW_USEDEFAULT);
  EXPECT_EQ(placement.height, CW_USEDEFAULT);
  // The marker is the smallest int, as in Win32, so it cannot be mistaken for a real coordinate,
  // not even a negative one.
  EXPECT_EQ(CW_USEDEFAULT, static_cast<int>(0x80000000u));
}

TEST_F(ListSettingsTest, PlacementsThatWouldHideTheWindowAreRefused) {
  // Stands for a key that was not stored. A placement with even one such value is refused as a
  // whole.
  const int d = CW_USEDEFAULT;
  struct Case {
    WindowPlacement placement;
    int usable;
  } cases[] = {
      {{30, 40, 500, 400}, 1},
      {{-8, -8, 1040, 784}, 1},   // a frame just beyond the screen's corner
      {{-400, 10, 500, 400}, 1},  // 100 pixels of the caption on the screen
      {{990, 700, 500, 400}, 1},  // the caption's left end in the corner
      {{d, 40, 500, 400}, 0},     // a missing key
      {{30, 40, d, d}, 0},
      {{30, 40, 0, 400}, 0},  // no size
      {{30, 40, 500, -5}, 0},
      {{2147483647, 40, 500, 400}, 0},  // sums that overflow
      {{30, 2147483000, 500, 1000}, 0},
      {{-100000, 40, 500, 400}, 0},  // entirely off the screen
      {{30, 5000, 500, 400}, 0},
      {{1020, 40, 500, 400}, 0},  // a sliver too thin to take hold of
      {{30, -300, 500, 400}, 0},  // the caption above the screen
  };
  // The screen is 1024 by 768. A left edge of -400 with a width of 500 leaves 100 pixels to grab,
  // and 990 leaves 34, but 1020 leaves only 4. A top of -300 with a height of 400 still shows the
  // lower part of the window, yet not the caption by which it could be moved.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.placement.left << "," << c.placement.top << ","
                                    << c.placement.width << "," << c.placement.height);
    EXPECT_EQ(PlacementUsable(&c.placement, 1024, 768), c.usable);
  }
  EXPECT_EQ(PlacementUsable(nullptr, 1024, 768), 0);
}

// A directory or a FIFO in the settings file's place: the start neither blocks nor fails, the
// defaults apply, and the close does not replace what is there.
TEST_F(ListSettingsTest, SettingsFileThatIsNoRegularFileGivesTheDefaults) {
  MakeDirectory(configHome.Join("taviro"));
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "fifo" : "directory");
    // Clears the empty directory of the first round so that the FIFO can take its name. In the
    // first round nothing is there, which remove accepts.
    std::filesystem::remove(IniPath(configHome));
    if (fifo)
      ASSERT_EQ(mkfifo(IniPath(configHome).c_str(), 0600), 0);
    else
      ASSERT_TRUE(std::filesystem::create_directory(IniPath(configHome)));
    listOptions = ListOptions{{9, 9, 9, 9}, 0, 0};
    ReadOptions();
    EXPECT_EQ(listOptions.filterTags[0], 0);
    EXPECT_EQ(listOptions.orTags, 1);
    WindowPlacement placement{1, 2, 3, 4};
    ReadWindowPlacement(&placement);
    EXPECT_EQ(placement.left, CW_USEDEFAULT);
    // The write must report failure and leave the object in place; replacing it with a new file
    // would pass unnoticed without the type check below.
    EXPECT_EQ(WriteOptions(), 0);
    auto type = std::filesystem::status(IniPath(configHome)).type();
    EXPECT_EQ(type,
              fifo ? std::filesystem::file_type::fifo : std::filesystem::file_type::directory);
  }
}

TEST_F(ListSettingsTest, StoredValuesReadAndWriteBackAsFlags) {
  MakeDirectory(configHome.Join("taviro"));
  WriteTextFile(IniPath(configHome),
                "[OPTIONS]\nFILTER0=0\nFILTER2=5\nFILTER3=abc\nSUBDIR=256\nORTAGS=257\n"
                "FITWINDOW=7\nCHECKERBOARD=3\nUPRIGHT=0\nZOOMONSTEP=5\n");
  // A missing key (FILTER1) and text that is no number (FILTER3) both give 0. ORTAGS=257 gives 1,
  // since 257 is 256 + 1 and only the low byte is used.
  ReadOptions();
  EXPECT_EQ(listOptions.filterTags[0], 0);
  EXPECT_EQ(listOptions.filterTags[1], 0);
  EXPECT_EQ(listOptions.filterTags[2], 5);
  EXPECT_EQ(listOptions.filterTags[3], 0);
  EXPECT_EQ(listOptions.recurseSubdirs, 0);  // only the low 8 bits count
  EXPECT_EQ(listOptions.orTags, 1);
  // In memory the flags keep the number that was stored; they become 0 or 1 only when written.
  EXPECT_EQ(viewOptions.fitToWindow, 7);
  EXPECT_EQ(viewOptions.checkerboard, 3);
  EXPECT_EQ(viewOptions.upright, 0);
  EXPECT_EQ(viewOptions.zoomOnStep, 0);  // no such choice: back to fitting
  // Keys already in the file are changed where they stand, so FILTER2 still follows FILTER0. Keys
  // that were missing, such as FILTER1, are added at the end of the section.
  ASSERT_EQ(WriteOptions(), 1);
  EXPECT_EQ(ReadTextFile(IniPath(configHome)),
            "[OPTIONS]\nFILTER0=0\nFILTER2=1\nFILTER3=0\nSUBDIR=0\nORTAGS=1\nFITWINDOW=1\n"
            "CHECKERBOARD=1\nUPRIGHT=0\nZOOMONSTEP=0\nFILTER1=0\nOPENLAST=0\nSLIDEDELAY=5\n"
            "SLIDEREPEAT=0\n");
}

TEST_F(ListSettingsTest, SlideDelayOutsideOneToAnHourIsTheDefault) {
  const struct {
    const char* stored;  // null: no key
    int delay;
  } cases[] = {{nullptr, 5}, {"1", 1},  {"3600", 3600}, {"42", 42},
               {"0", 5},     {"-3", 5}, {"3601", 5},    {"abc", 5}};
  MakeDirectory(configHome.Join("taviro"));
  for (const auto& c : cases) {
    // SLIDEREPEAT is valid in every case, so a bad delay is seen to fall back alone without
    // spoiling its neighbour.
    std::string text = "[OPTIONS]\nSLIDEREPEAT=1\n";
    if (c.stored) text += std::string("SLIDEDELAY=") + c.stored + "\n";
    WriteTextFile(IniPath(configHome), text);
    // 77 is neither the default nor a stored value, so a delay that was not read would show.
    slideShowOptions = SlideShowOptions{77, 0};
    ReadOptions();
    EXPECT_EQ(slideShowOptions.delaySeconds, c.delay) << (c.stored ? c.stored : "(none)");
    EXPECT_EQ(slideShowOptions.repeat, 1);
  }
  slideShowOptions = SlideShowOptions{600, 0};
  ASSERT_EQ(WriteOptions(), 1);
  // Other values go into memory first, so the 600 and the 0 can come only from the file.
  slideShowOptions = SlideShowOptions{5, 1};
  ReadOptions();
  EXPECT_EQ(slideShowOptions.delaySeconds, 600);
  EXPECT_EQ(slideShowOptions.repeat, 0);
}

TEST_F(ListSettingsTest, OptionsAndPlacementRoundTrip) {
  listOptions = ListOptions{{1, 0, 1, 0}, 0, 1};
  viewOptions = ViewOptions{1, 1, 0, 2};
  ASSERT_EQ(WriteOptions(), 1);
  WindowPlacement written{-8, 20, 640, 480};
  ASSERT_EQ(WriteWindowPlacement(&written), 1);
  // Every option is now turned to something else than was written, so each check below proves a
  // value read from the file.
  listOptions = ListOptions{{0, 0, 0, 0}, 1, 0};
  viewOptions = ViewOptions{0, 0, 1, 0};
  ReadOptions();
  EXPECT_EQ(viewOptions.zoomOnStep, 2);
  EXPECT_EQ(viewOptions.fitToWindow, 1);
  EXPECT_EQ(viewOptions.checkerboard, 1);
  EXPECT_EQ(viewOptions.upright, 0);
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
  // Options and placement share one file: the placement gets its own section, and a negative
  // coordinate keeps its sign.
  std::string text = ReadTextFile(IniPath(configHome));
  EXPECT_NE(text.find("[WINDOW]\nX=-8\nY=20\nW=640\nH=480\n"), std::string::npos) << text;
}

}  // namespace

TEST_F(ListSettingsTest, TheLastFourDestinationsNewestFirstAndOnce) {
  char folders[kRecentFolders][MAX_PATH];
  EXPECT_EQ(ReadRecentFolders(folders), 0);
  // After /d the order is d, c, b, a. The second /b moves to the front instead of being stored
  // twice, giving b, d, c, a, and /e then pushes out /a, the oldest.
  for (const char* folder : {"/a", "/b", "/c", "/d", "/b", "/e"})
    EXPECT_EQ(RememberFolder(folder), 1);
  ASSERT_EQ(ReadRecentFolders(folders), 4);
  EXPECT_STREQ(folders[0], "/e");
  EXPECT_STREQ(folders[1], "/b");
  EXPECT_STREQ(folders[2], "/d");
  EXPECT_STREQ(folders[3], "/c");
}
