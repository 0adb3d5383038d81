// The dialog font and its bold: "MS Sans Serif" keeps the classic cell and letter widths, so
// that dialog texts fit their templates, and its bold draws visibly heavier stems.
#include "support/font_canvas.h"

#include <gtest/gtest.h>

namespace {

using gditest::FontCanvas;

const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

TEST(ClassicFontTest, EightPointDialogFontHasTheClassicCellAndLetterWidth) {
  FontCanvas canvas(-11, FW_NORMAL);  // 8 points at 96 dots per inch
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(canvas.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, 13);
  int letters = canvas.Width(kLetters);
  EXPECT_EQ((letters / 26 + 1) / 2, 6);  // the dialog base unit
  EXPECT_LE(letters, 52 * 6 + 5);        // not a wider face that merely rounds to 6
  // The about box's name line: 80 dialog units wide, 120 pixels at that base unit.
  EXPECT_LE(canvas.Width("Taviro for Windows V1.0"), 120);
}

TEST(ClassicFontTest, OtherFacesKeepTheSizeAskedFor) {
  for (int height : {-11, -16}) {
    SCOPED_TRACE(height);
    FontCanvas arial(height, FW_NORMAL, "Arial");
    FontCanvas classic(height, FW_NORMAL);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(arial.dc(), &tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -height);  // the character height asked for
    // The classic face is drawn smaller where its substitute at full size would be wider.
    EXPECT_GE(arial.Width(kLetters), classic.Width(kLetters));
  }
  EXPECT_GT(FontCanvas(-16, FW_NORMAL, "Arial").Width(kLetters),
            FontCanvas(-16, FW_NORMAL).Width(kLetters));
}

TEST(ClassicFontTest, BoldDrawsStemsTwoPixelsWide) {
  for (int height : {-11, 13}) {
    FontCanvas regular(height, FW_NORMAL);
    FontCanvas bold(height, FW_BOLD);
    SCOPED_TRACE(height);
    // "l" is one vertical stem: its ink is one pixel wide in regular, two in bold.
    regular.Draw(2, "l");
    bold.Draw(2, "l");
    EXPECT_EQ(regular.WidestInkRun(), 1);
    EXPECT_GE(bold.WidestInkRun(), 2);
    EXPECT_GT(bold.Width("TAVIRO"), regular.Width("TAVIRO"));
  }
}

}  // namespace
