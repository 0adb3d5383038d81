// DrawToolButton into a memory bitmap: edges, the glyph's place and its disabled variant.
#include "shell/toolbar.h"

#include "resources/resource.h"
#include "resources/resources_table.h"

#include <gtest/gtest.h>

namespace {

// Pixels are compared with these values exactly, so a change to the button's colours has to be
// made here too.
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);

// Gives each test a new 40 x 40 bitmap selected into a memory device context, and the toolbar's
// glyph bitmap. Draw paints one button into the top left corner, and the tests judge it by reading
// pixels back.
class ToolButtonDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTaviroResources();
    glyphs = LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_TOOLBAR));
    ASSERT_NE(glyphs, nullptr);
    dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HDC screen = GetDC(nullptr);
    // Made compatible with the screen and not with dc: a new memory context holds a monochrome
    // bitmap, and a bitmap compatible with that would lose the greys.
    target = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(target, nullptr);
    old = SelectObject(dc, target);
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, so each handle may still be null here.
    if (dc != nullptr) {
      // The old bitmap goes back in first, since a bitmap cannot be deleted while a context holds
      // it.
      SelectObject(dc, old);
      DeleteDC(dc);
    }
    if (target != nullptr) DeleteObject(target);
    if (glyphs != nullptr) DeleteObject(glyphs);
  }
  // Draws button index in the 20 x 22 item at the top left and counts colours in the glyph area.
  void Draw(int index, UINT state) {
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = IDC_TB_FIRST + index;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hDC = dc;
    // Right and bottom are exclusive, so the last column is 19 and the last row 21.
    item.rcItem = {0, 0, 20, 22};
    DrawToolButton(dc, glyphs, index, &item);
  }
  // Counts pixels of exactly this colour; right and bottom are exclusive here as well.
  int Count(int left, int top, int right, int bottom, COLORREF colour) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += GetPixel(dc, x, y) == colour;
    return n;
  }
  HBITMAP glyphs = nullptr;
  HBITMAP target = nullptr;
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
};

TEST_F(ToolButtonDrawing, RaisedButtonWithBlackGlyphInTheMiddle) {
  Draw(2, 0);
  EXPECT_EQ(GetPixel(dc, 5, 0), kHighlight);  // top edge
  EXPECT_EQ(GetPixel(dc, 0, 5), kHighlight);  // left edge
  EXPECT_EQ(GetPixel(dc, 19, 5), kShadow);    // right edge
  EXPECT_EQ(GetPixel(dc, 5, 21), kShadow);    // bottom edge
  // The glyph block lies at (10 - 8, 11 - 8): 16 x 16 from (2, 3).
  EXPECT_GT(Count(2, 3, 18, 19, RGB(0, 0, 0)), 20);
  // Column 1, just left of the glyph block, must stay free of black.
  EXPECT_EQ(Count(1, 1, 2, 21, RGB(0, 0, 0)), 0);
  EXPECT_EQ(Count(2, 3, 18, 19, kShadow), 0);
}

TEST_F(ToolButtonDrawing, PressedButtonSwapsEdgesAndShiftsTheGlyph) {
  Draw(2, 0);
  // 40 lies outside the 20 x 22 scan, so the first black pixel lowers it. Without any black pixel
  // both pairs would stay at 40, and the comparison with normalLeft + 1 would fail.
  int normalLeft = 40, normalTop = 40;
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 20; ++x)
      if (GetPixel(dc, x, y) == RGB(0, 0, 0)) {
        if (x < normalLeft) normalLeft = x;
        if (y < normalTop) normalTop = y;
      }
  // Drawn over the first button without clearing the bitmap, so black left from the unshifted
  // glyph would also fail the test.
  Draw(2, ODS_SELECTED);
  EXPECT_EQ(GetPixel(dc, 5, 0), kShadow);
  EXPECT_EQ(GetPixel(dc, 0, 5), kShadow);
  EXPECT_EQ(GetPixel(dc, 19, 5), kHighlight);
  EXPECT_EQ(GetPixel(dc, 5, 21), kHighlight);
  int pressedLeft = 40, pressedTop = 40;
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 20; ++x)
      if (GetPixel(dc, x, y) == RGB(0, 0, 0)) {
        if (x < pressedLeft) pressedLeft = x;
        if (y < pressedTop) pressedTop = y;
      }
  EXPECT_EQ(pressedLeft, normalLeft + 1);
  EXPECT_EQ(pressedTop, normalTop + 1);
}

TEST_F(ToolButtonDrawing, DisabledButtonShowsTheGreyGlyph) {
  for (int index = 0; index < 4; ++index) {
    Draw(index, ODS_DISABLED);
    EXPECT_EQ(Count(2, 3, 18, 19, RGB(0, 0, 0)), 0) << index;
    EXPECT_GT(Count(2, 3, 18, 19, kShadow), 5) << index;
    // The block has 256 pixels; over 100 of them in the face colour shows a glyph on a button and
    // not a filled square.
    EXPECT_GT(Count(2, 3, 18, 19, kFace), 100) << index;
  }
}

}  // namespace
