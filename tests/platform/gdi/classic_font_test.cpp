// The dialog font and its bold: "MS Sans Serif" keeps the classic cell and letter widths, so
// that dialog texts fit their templates, and its bold draws visibly heavier stems.
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

const bool kDisplay = (setenv("TAVIRO_DISPLAY_BITS", "32", 1), true);

// A white memory bitmap with the font selected; restores and frees everything on the way out.
struct FontCanvas {
  HDC dc;
  HBITMAP bitmap;
  HFONT font;
  HGDIOBJ oldBitmap, oldFont;
  FontCanvas(int height, int weight, const char* face = "MS Sans Serif") {
    dc = CreateCompatibleDC(nullptr);
    HDC display = CreateCompatibleDC(nullptr);  // a display bitmap, not the DC's 1-bit one
    bitmap = CreateCompatibleBitmap(display, 200, 40);
    DeleteDC(display);
    oldBitmap = SelectObject(dc, bitmap);
    font = CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                      VARIABLE_PITCH | FF_SWISS, face);
    oldFont = SelectObject(dc, font);
    RECT all = {0, 0, 200, 40};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
  }
  ~FontCanvas() {
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  int Width(const char* text) {
    SIZE size = {};
    GetTextExtentPoint32(dc, text, (int)strlen(text), &size);
    return size.cx;
  }
  // The widest run of inked pixels along one row, over the rows of the drawn text.
  int WidestInkRun(const char* text) {
    TextOut(dc, 2, 2, text, (int)strlen(text));
    int widest = 0;
    for (int y = 0; y < 40; ++y) {
      int run = 0;
      for (int x = 0; x < 200; ++x) {
        run = GetPixel(dc, x, y) == RGB(0, 0, 0) ? run + 1 : 0;
        if (run > widest) widest = run;
      }
    }
    return widest;
  }
};

const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

TEST(ClassicFontTest, EightPointDialogFontHasTheClassicCellAndLetterWidth) {
  FontCanvas canvas(-11, FW_NORMAL);  // 8 points at 96 dots per inch
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
  EXPECT_EQ(tm.tmHeight, 13);
  int letters = canvas.Width(kLetters);
  EXPECT_EQ((letters / 26 + 1) / 2, 6);  // the dialog base unit
  EXPECT_LE(letters, 52 * 6 + 5);        // not a wider face that merely rounds to 6
  // The about box's name line: 80 dialog units wide, 120 pixels at that base unit.
  EXPECT_LE(canvas.Width("Taviro for Windows V1.0"), 120);
}

TEST(ClassicFontTest, OtherFacesKeepTheSizeAskedFor) {
  FontCanvas arial(-11, FW_NORMAL, "Arial");
  FontCanvas classic(-11, FW_NORMAL);
  EXPECT_GT(arial.Width(kLetters), classic.Width(kLetters));
}

TEST(ClassicFontTest, BoldDrawsStemsTwoPixelsWide) {
  for (int height : {-11, 13}) {
    FontCanvas regular(height, FW_NORMAL);
    FontCanvas bold(height, FW_BOLD);
    SCOPED_TRACE(height);
    // "l" is one vertical stem: its ink is one pixel wide in regular, two in bold.
    EXPECT_EQ(regular.WidestInkRun("l"), 1);
    EXPECT_GE(bold.WidestInkRun("l"), 2);
    EXPECT_GT(bold.Width("TAVIRO"), regular.Width("TAVIRO"));
  }
}

}  // namespace
