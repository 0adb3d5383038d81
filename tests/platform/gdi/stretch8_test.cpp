// HALFTONE stretching on the 256-colour display: the averaged colours take the nearest entry of
// the destination's logical palette.
#include "support/dib_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

using gditest::MakeDib;
using gditest::SurfaceDC;

namespace {

const bool kDisplay = (setenv("TAVIRO_DISPLAY_BITS", "8", 1), true);

uint32_t SystemRgb(uint32_t index) {
  PALETTEENTRY e{};
  EXPECT_EQ(GetSystemPaletteEntries(nullptr, index, 1, &e), 1u);
  return (e.peRed << 16) | (e.peGreen << 8) | e.peBlue;
}

TEST(StretchBlt, HalftoneOnAPaletteDisplayKeepsToTheSelectedPalette) {
  // Black, white, a mid grey that no static colour has, and a dark red.
  const uint32_t colours[4] = {0x000000, 0xFFFFFF, 0x7A7A7A, 0x600000};
  std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + 4 * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
  log->palVersion = 0x300;
  log->palNumEntries = 4;
  for (int i = 0; i < 4; ++i)
    log->palPalEntry[i] =
        PALETTEENTRY{static_cast<BYTE>(colours[i] >> 16), static_cast<BYTE>(colours[i] >> 8),
                     static_cast<BYTE>(colours[i]), 0};
  HPALETTE palette = CreatePalette(log);
  ASSERT_NE(palette, nullptr);

  SurfaceDC screen(3, 1);
  HPALETTE old = SelectPalette(screen.dc, palette, FALSE);
  RealizePalette(screen.dc);
  // Black and white columns, then a column of dark red; shrunk to 3 x 1 from 6 x 1.
  const uint32_t row[6] = {0x000000, 0xFFFFFF, 0x600000, 0x600000, 0xFFFFFF, 0x000000};
  gditest::Dib dib = MakeDib(24, 6, 1, {}, [&](int x, int) { return row[x]; });
  HBITMAP bitmap = CreateDIBitmap(screen.dc, dib.Header(), CBM_INIT, dib.bits.data(), dib.Info(),
                                  DIB_RGB_COLORS);
  ASSERT_NE(bitmap, nullptr);
  HDC memory = CreateCompatibleDC(screen.dc);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  SetStretchBltMode(screen.dc, HALFTONE);
  ASSERT_TRUE(StretchBlt(screen.dc, 0, 0, 3, 1, memory, 0, 0, 6, 1, SRCCOPY));
  // Black with white averages to the palette's grey, dark red stays, white with black is grey.
  EXPECT_EQ(SystemRgb(screen.At(0, 0)), 0x7A7A7Au);
  EXPECT_EQ(SystemRgb(screen.At(1, 0)), 0x600000u);
  EXPECT_EQ(SystemRgb(screen.At(2, 0)), 0x7A7A7Au);
  // The nearest-pixel mode picks one of the two instead.
  SetStretchBltMode(screen.dc, COLORONCOLOR);
  ASSERT_TRUE(StretchBlt(screen.dc, 0, 0, 3, 1, memory, 0, 0, 6, 1, SRCCOPY));
  EXPECT_EQ(SystemRgb(screen.At(0, 0)), 0xFFFFFFu);
  EXPECT_EQ(SystemRgb(screen.At(2, 0)), 0x000000u);

  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
  SelectPalette(screen.dc, old, FALSE);
  DeleteObject(palette);
}

// A picture shrunk to half with the palette (or, with none, the static colours): every
// destination pixel takes the device value SetPixel gives the averaged colour, the nearest of
// every entry; from the bitmap kept at the display's depth and from the same bitmap once
// widened alike.
void ExpectNearestEntries(HPALETTE palette, int width, int height) {
  SurfaceDC screen(width / 2, height / 2), again(width / 2, height / 2),
      expected(width / 2, height / 2);
  if (palette != nullptr) {
    SelectPalette(screen.dc, palette, FALSE);
    RealizePalette(screen.dc);
    SelectPalette(again.dc, palette, FALSE);
    SelectPalette(expected.dc, palette, FALSE);
  }
  gditest::Dib dib = MakeDib(24, width, height, {}, [](int x, int y) {
    return static_cast<uint32_t>((x * 4 & 0xFF) << 16 | ((y * 5 + x / 7) & 0xFF) << 8 |
                                 ((x * y) & 0xFF));
  });
  HBITMAP bitmap = CreateDIBitmap(screen.dc, dib.Header(), CBM_INIT, dib.bits.data(), dib.Info(),
                                  DIB_RGB_COLORS);
  ASSERT_NE(bitmap, nullptr);
  HDC memory = CreateCompatibleDC(screen.dc);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  SetStretchBltMode(screen.dc, HALFTONE);
  SetStretchBltMode(again.dc, HALFTONE);
  ASSERT_TRUE(
      StretchBlt(screen.dc, 0, 0, width / 2, height / 2, memory, 0, 0, width, height, SRCCOPY));
  for (int y = 0; y < height / 2; ++y) {
    for (int x = 0; x < width / 2; ++x) {
      int sum[3] = {};  // red, green, blue of the four pixels the destination pixel covers
      for (int k = 0; k < 4; ++k) {
        uint32_t rgb = SystemRgb(gditest::BitmapPixel(bitmap, 2 * x + k % 2, 2 * y + k / 2));
        for (int c = 0; c < 3; ++c) sum[c] += static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF);
      }
      SetPixel(expected.dc, x, y, PALETTERGB((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4));
    }
  }
  // BitmapPixel widened the bitmap: the second stretch reads it so.
  ASSERT_TRUE(
      StretchBlt(again.dc, 0, 0, width / 2, height / 2, memory, 0, 0, width, height, SRCCOPY));
  int wrong = 0, wrongAgain = 0;
  for (int y = 0; y < height / 2; ++y) {
    for (int x = 0; x < width / 2; ++x) {
      wrong += screen.At(x, y) != expected.At(x, y);
      wrongAgain += again.At(x, y) != expected.At(x, y);
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(wrongAgain, 0);
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

// 256 colours; also from a row wider than 8224 pixels, whose sums take another path.
TEST(StretchBlt, HalftoneOnAPaletteDisplayTakesTheNearestOfEveryEntry) {
  std::mt19937 random(8);
  std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
  log->palVersion = 0x300;
  log->palNumEntries = 256;
  for (int i = 0; i < 256; ++i)
    log->palPalEntry[i] = PALETTEENTRY{static_cast<BYTE>(random()), static_cast<BYTE>(random()),
                                       static_cast<BYTE>(random()), 0};
  HPALETTE palette = CreatePalette(log);
  ASSERT_NE(palette, nullptr);
  for (SIZE size : {SIZE{64, 48}, SIZE{8400, 2}}) {
    SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
    ExpectNearestEntries(palette, size.cx, size.cy);
  }
  DeleteObject(palette);
}

TEST(StretchBlt, HalftoneOnAPaletteDisplayWithoutAPaletteTakesTheNearestStaticColour) {
  ExpectNearestEntries(nullptr, 64, 48);
}

}  // namespace
