/*
 * Draws text into a memory bitmap and measures both what GDI reports and what was really inked.
 * The constructor selects a bitmap and a font into one DC, which the other methods share. Drawing
 * adds to what is already there, so a caller clears the canvas between measurements. The ink
 * queries all rest on Ink, which reads one pixel at a time.
 */
#include "font_canvas.h"

#include <cstdlib>

namespace gditest {

FontCanvas::FontCanvas(int height, int weight, const char* face) {
  setenv("TAVIRO_DISPLAY_BITS", "32", 1);
  dc_ = CreateCompatibleDC(nullptr);
  HDC display = CreateCompatibleDC(nullptr);  // a display bitmap, not the DC's 1-bit one
  bitmap_ = CreateCompatibleBitmap(display, kWidth, kHeight);
  DeleteDC(display);
  oldBitmap_ = SelectObject(dc_, bitmap_);
  font_ = CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                     VARIABLE_PITCH | FF_SWISS, face);
  oldFont_ = SelectObject(dc_, font_);
  SetTextColor(dc_, RGB(0, 0, 0));
  SetBkMode(dc_, TRANSPARENT);
  Clear();
}

// The old objects go back into the DC first, because the font and the bitmap must not be selected
// when they are deleted.
FontCanvas::~FontCanvas() {
  SelectObject(dc_, oldFont_);
  SelectObject(dc_, oldBitmap_);
  DeleteObject(font_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void FontCanvas::Clear() {
  RECT all = {0, 0, kWidth, kHeight};
  FillRect(dc_, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
}

int FontCanvas::Width(const std::string& text) const {
  SIZE size = {};
  GetTextExtentPoint32(dc_, text.c_str(), (int)text.size(), &size);
  return size.cx;
}

std::vector<int> FontCanvas::Extents(const std::string& text) const {
  std::vector<int> extents(text.size());
  SIZE size = {};
  // With a null fit pointer the maximum width of 0 is ignored, so every entry is filled. The
  // entries are running totals from the start of the text.
  GetTextExtentExPoint(dc_, text.c_str(), (int)text.size(), 0, nullptr, extents.data(), &size);
  return extents;
}

void FontCanvas::Draw(int x, const std::string& text) {
  TextOut(dc_, x, 2, text.c_str(), (int)text.size());
}

// Only pure black counts, so a pixel blended to grey at a letter's edge would not be ink.
bool FontCanvas::Ink(int x, int y) const {
  return GetPixel(dc_, x, y) == RGB(0, 0, 0);
}

bool FontCanvas::InkInColumn(int x) const {
  for (int y = 0; y < kHeight; ++y)
    if (Ink(x, y)) return true;
  return false;
}

std::pair<int, int> FontCanvas::InkSpan() const {
  int first = -1, last = -1;
  for (int x = 0; x < kWidth; ++x)
    if (InkInColumn(x)) {
      if (first < 0) first = x;
      last = x;
    }
  return {first, last};
}

int FontCanvas::WidestInkRun() const {
  int widest = 0;
  for (int y = 0; y < kHeight; ++y) {
    int run = 0;
    for (int x = 0; x < kWidth; ++x) {
      // A gap resets the run, and run starts anew on each row, so ink at the end of one row does
      // not join the next.
      run = Ink(x, y) ? run + 1 : 0;
      if (run > widest) widest = run;
    }
  }
  return widest;
}

}  // namespace gditest
