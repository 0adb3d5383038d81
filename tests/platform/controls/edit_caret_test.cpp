// The caret of an edit field stands in the gap before the character it precedes: at every
// position it is one column that holds no ink of the text, where the text's extents put it.
#include "support/control_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ctltest::Host;

// Finds the caret by comparing a picture of the field without the focus with one at each caret
// position, for several fonts and texts. ChangedColumns must give a single column; Inked looks
// that column up in the picture without a caret, and Extent tells how far it should stand from
// position 0. The plain picture has to be taken first, as both checks depend on it.
struct Face {
  int height;
  int weight;
  const char* name;  // none: the field's default font
};

const Face kFaces[] = {
    {-11, FW_NORMAL, "MS Sans Serif"},  // the dialog font
    {12, FW_NORMAL, "Ms Sans Serif"},
    {-11, FW_BOLD, "MS Sans Serif"},
    {0, 0, nullptr},
};

const char* const kTexts[] = {"samples", "Jump to 17", "WAVE jiffy", "pictures 3 of 12"};

// Both the size of the field and the layout of a snapshot: pixel (3, 2) is at index 2 * 200 + 3 =
// 403.
const int kWidth = 200, kHeight = 20;

std::vector<COLORREF> Snapshot(HWND edit) {
  ctltest::Pump();
  std::vector<COLORREF> pixels(kWidth * kHeight);
  HDC dc = GetDC(edit);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = GetPixel(dc, x, y);
  ReleaseDC(edit, dc);
  return pixels;
}

// The columns in which two snapshots differ.
std::vector<int> ChangedColumns(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
  std::vector<int> columns;
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < kHeight; ++y)
      if (a[y * kWidth + x] != b[y * kWidth + x]) {
        columns.push_back(x);
        // One differing row is enough, so each column is listed once, from left to right.
        break;
      }
  return columns;
}

bool Inked(const std::vector<COLORREF>& pixels, int x) {
  for (int y = 0; y < kHeight; ++y)
    if (pixels[y * kWidth + x] == RGB(0, 0, 0)) return true;
  return false;
}

// Measures the first count characters. The font must be the one the field draws with, and a null
// font stands for the system font here.
int Extent(HWND edit, HFONT font, const std::string& text, size_t count) {
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  SIZE size = {0, 0};
  GetTextExtentPoint32(dc, text.c_str(), (int)count, &size);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  return size.cx;
}

TEST(EditCaretTest, CaretStandsInTheGapBeforeEachCharacter) {
  Host host;
  for (const Face& face : kFaces) {
    HFONT font = face.name ? CreateFont(face.height, 0, 0, 0, face.weight, 0, 0, 0, ANSI_CHARSET, 0,
                                        0, 0, VARIABLE_PITCH | FF_SWISS, face.name)
                           : nullptr;
    for (const char* text : kTexts) {
      SCOPED_TRACE(std::string(face.name ? face.name : "default font") + " " +
                   std::to_string(face.height) + " \"" + text + "\"");
      HWND edit = host.Add("EDIT", text, ES_AUTOHSCROLL, 200, 5, 5, kWidth, kHeight);
      ASSERT_NE(edit, nullptr);
      if (font) SendMessage(edit, WM_SETFONT, (WPARAM)font, TRUE);
      // Moves the focus away, so that the picture holds no caret.
      SetFocus(host.window);
      std::vector<COLORREF> plain = Snapshot(edit);
      int inkedColumns = 0;
      for (int x = 0; x < kWidth; ++x) inkedColumns += Inked(plain, x);
      // Without any ink the check for a covered column could not fail.
      ASSERT_GT(inkedColumns, 0) << "the text is drawn";
      SetFocus(edit);
      std::string shown = text;
      int origin = -1;
      // Runs one past the last character: "samples" has 7 letters and 8 caret positions.
      for (size_t p = 0; p <= shown.size(); ++p) {
        // An empty selection, so no highlight adds changed columns.
        SendMessage(edit, EM_SETSEL, p, p);
        std::vector<int> changed = ChangedColumns(plain, Snapshot(edit));
        ASSERT_EQ(changed.size(), 1u) << "at " << p << ": the caret is one column";
        int caret = changed[0];
        EXPECT_FALSE(Inked(plain, caret)) << "at " << p << ": the caret covers ink";
        // Taking the first position as origin keeps the field's left margin out of the comparison.
        if (p == 0) origin = caret;
        EXPECT_EQ(caret - origin, Extent(edit, font, shown, p)) << "at " << p;
      }
      // The field still uses the font, so it goes before the font is deleted.
      DestroyWindow(edit);
    }
    if (font) DeleteObject(font);
  }
}

}  // namespace
