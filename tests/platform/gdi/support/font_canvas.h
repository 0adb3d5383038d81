// A white 32-bit memory bitmap with one font selected, for the text tests.
#pragma once

#include "platform/win32.h"

#include <string>
#include <vector>

namespace gditest {

class FontCanvas {
 public:
  static constexpr int kWidth = 400, kHeight = 40;
  FontCanvas(int height, int weight, const char* face = "MS Sans Serif");
  ~FontCanvas();
  FontCanvas(const FontCanvas&) = delete;
  FontCanvas& operator=(const FontCanvas&) = delete;

  HDC dc() const { return dc_; }
  void Clear();
  int Width(const std::string& text) const;  // GetTextExtentPoint32
  // The extent after each character (GetTextExtentExPoint).
  std::vector<int> Extents(const std::string& text) const;
  void Draw(int x, const std::string& text);  // TextOut at (x, 2), transparent
  bool Ink(int x, int y) const;
  bool InkInColumn(int x) const;
  // The first and last inked column (-1, -1 when nothing is drawn).
  std::pair<int, int> InkSpan() const;
  // The widest run of inked pixels along one row.
  int WidestInkRun() const;

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HFONT font_;
  HGDIOBJ oldBitmap_, oldFont_;
};

}  // namespace gditest
