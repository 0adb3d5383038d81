/*
 * Checks the pane arithmetic and the pane texts of the status bar without creating a bar window.
 * The geometry functions are asked directly, while the text functions write into the global
 * statusPanes table, where the tests read the result. That table lives as long as the process, so
 * a text set by one test is still there for the next. The welcome text can therefore be seen only
 * before something writes pane 0.
 */
#include "shell/statusbar.h"
#include "platform/path_separator.h"
#include "shell/pages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The panes adjoin one another: 300 + 3 * 100 covers 600 of the 602 pixels, and each start is the
// sum of the widths before it.
TEST(StatusBar, PanesOfA602PixelBar) {
  // (602 - 2) / 2 = 300 for pane 0, (602 - 2) / 6 = 100 for the others.
  const int starts[] = {0, 300, 400, 500};
  const int widths[] = {300, 100, 100, 100};
  for (int pane = 0; pane < kPaneCount; ++pane) {
    EXPECT_EQ(PaneStart(602, pane), starts[pane]) << "pane " << pane;
    EXPECT_EQ(PaneWidth(602, pane), widths[pane]) << "pane " << pane;
  }
}

TEST(StatusBar, StartsWithTheWelcome) {
  EXPECT_STREQ(statusPanes[0].text, "Welcome to TAVIRO!");
}

TEST(StatusBar, LongTextsAreCutTo79Characters) {
  std::string hundred(100, 'x');
  // The markers sit on both sides of the cut: index 78 is the last character kept, index 79 the
  // first one dropped, so a limit wrong by one shows up.
  hundred[78] = 'y';
  hundred[79] = 'z';
  SetPaneText(1, hundred.c_str());
  EXPECT_EQ(std::strlen(statusPanes[1].text), 79u);
  EXPECT_EQ(statusPanes[1].text[78], 'y');
  // A short text over a long one must leave nothing of the old tail behind.
  SetPaneText(1, "short");
  EXPECT_STREQ(statusPanes[1].text, "short");
  // Out-of-range panes are ignored rather than written past the table.
  std::string before[kPaneCount];
  // Copies of the texts, since the table itself is what the two calls could change.
  for (int i = 0; i < kPaneCount; ++i) before[i] = statusPanes[i].text;
  // 4 and -1 are the nearest numbers outside the valid panes 0 to 3.
  SetPaneText(4, "nowhere");
  SetPaneText(-1, "nowhere");
  for (int i = 0; i < kPaneCount; ++i) EXPECT_EQ(before[i], statusPanes[i].text);
}

TEST(StatusBar, FileNameIsThePartAfterTheLastSeparator) {
  // The paths are built with the platform's own separator; one that ends in a separator has
  // nothing after it and shows an empty name.
  struct Case {
    std::string path;
    const char* shown;
  } cases[] = {
      {std::string("lists") + PATH_SEPARATOR_STRING + "HOLIDAY.TXT", "HOLIDAY.TXT"},
      {std::string(PATH_SEPARATOR_STRING) + "a" + PATH_SEPARATOR_STRING + "b" +
           PATH_SEPARATOR_STRING + "LIST.TXT",
       "LIST.TXT"},
      {"NOSEPARATOR.TXT", "NOSEPARATOR.TXT"},
      {std::string("dir") + PATH_SEPARATOR_STRING, ""},
  };
  for (const Case& c : cases) {
    SetStatusFileName(3, c.path.c_str());
    EXPECT_STREQ(statusPanes[3].text, c.shown) << c.path;
  }
}

TEST(StatusBar, PictureInfoReportsSizeAndColours) {
  struct Case {
    uint32_t bitsPerPixel, sourceBits;
    int coloursUsed;
    const char* text;
  } cases[] = {
      {8, 8, 256, "[640x480] 256 Colors"},
      {1, 1, 2, "[640x480] 2 Colors"},
      {4, 4, 16, "[640x480] 16 Colors"},
      {24, 24, 0, "[640x480] (TrueColor)"},
      // Reduced for an 8-bit display: still reported as true colour.
      {8, 24, 256, "[640x480] (TrueColor)"},
  };
  for (const Case& c : cases) {
    Picture picture;
    // No pixels are set up: the texts come from the name, the size and the colour fields alone.
    std::memset(&picture, 0, sizeof picture);
    std::strcpy(picture.name, "photo.bmp 12ms");
    picture.width = 640;
    picture.height = 480;
    picture.bitsPerPixel = c.bitsPerPixel;
    // sourceBits makes the difference between the first and last cases: both have 8 bits and 256
    // colours, but a source of 24 bits gives "(TrueColor)".
    picture.sourceBits = c.sourceBits;
    picture.coloursUsed = c.coloursUsed;
    ShowPictureInfo(&picture);
    EXPECT_STREQ(statusPanes[0].text, "photo.bmp 12ms");
    EXPECT_STREQ(statusPanes[1].text, c.text);
  }
}

// The page of a file of several: after the colours where the pane has room (never here, with
// no bar to measure in), else in their place; a file of one page says nothing of pages.
TEST(StatusBar, PictureInfoTellsThePageOfAFileOfSeveral) {
  Picture picture;
  std::memset(&picture, 0, sizeof picture);
  picture.width = 120;
  picture.height = 90;
  picture.bitsPerPixel = picture.sourceBits = 1;
  picture.coloursUsed = 2;
  struct Case {
    int page, count;
    const char* text;
  } cases[] = {
      {1, 3, "[120x90] page 2 of 3"}, {0, 7, "[120x90] page 1 of 7"}, {0, 1, "[120x90] 2 Colors"}};
  for (const Case& c : cases) {
    LoadContext context{};
    // Pages count from 0 here and from 1 in the text, so page 1 of 3 reads "page 2 of 3".
    context.page = c.page;
    context.pageCount = c.count;
    // The page has to be noted before the info is shown, as the Picture is the same in each case.
    // The last case, with one page, also shows that an earlier note does not linger.
    NoteShownPages("pages.tif", context);
    ShowPictureInfo(&picture);
    EXPECT_STREQ(statusPanes[1].text, c.text);
  }
}

}  // namespace
