// StretchBlt and StretchDIBits on the 32-bit display: HALFTONE averages the covered source
// pixels, the other modes take the pixel under each destination pixel's centre.
#include "support/dib_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using gditest::MakeDib;
using gditest::SurfaceDC;

namespace {

// The value is only a carrier: the comma expression runs setenv during static initialization,
// before a test body can create a DC, and the last argument 1 overwrites a value set outside.
const bool kDisplay = (setenv("TAVIRO_DISPLAY_BITS", "32", 1), true);

// A bitmap of one row or more of grey levels (0x00VVVVVV), row after row.
struct Source {
  HBITMAP bitmap = nullptr;
  HDC dc = nullptr;
  HGDIOBJ previous = nullptr;
  // greys must hold width * height entries, top row first. Multiplying by 0x010101 copies one
  // level into all three colour bytes, so 100 (0x64) becomes 0x646464.
  Source(int width, int height, const std::vector<uint32_t>& greys) {
    gditest::Dib dib = MakeDib(24, width, height, {}, [&](int x, int y) {
      return greys[static_cast<size_t>(y * width + x)] * 0x010101u;
    });
    // CBM_INIT fills the new bitmap from the DIB's bits here, while the local dib still exists; it
    // is gone when the constructor ends.
    bitmap = CreateDIBitmap(nullptr, dib.Header(), CBM_INIT, dib.bits.data(), dib.Info(),
                            DIB_RGB_COLORS);
    dc = CreateCompatibleDC(nullptr);
    previous = SelectObject(dc, bitmap);
  }
  // The bitmap has to leave the DC before it is deleted, because GDI does not delete a bitmap that
  // is still selected.
  ~Source() {
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

// One row of the table. source holds sourceWidth * sourceHeight levels and expected holds width *
// height, both row by row from the top.
struct StretchCase {
  const char* what;
  int mode;
  int sourceWidth, sourceHeight;
  std::vector<uint32_t> source;  // grey levels
  int width, height;
  std::vector<uint32_t> expected;
};

class Stretch : public testing::TestWithParam<StretchCase> {};

// The picture is drawn at (1, 1) on a surface two pixels wider and higher than itself, so a
// one-pixel frame of 0x123456 remains around it and shows a write outside the target rectangle.
TEST_P(Stretch, GivesTheExpectedGreys) {
  const StretchCase& c = GetParam();
  Source source(c.sourceWidth, c.sourceHeight, c.source);
  SurfaceDC screen(c.width + 2, c.height + 2, 0x00123456);
  // The setter returns the mode it replaces, which for a new DC is BLACKONWHITE.
  EXPECT_EQ(SetStretchBltMode(screen.dc, c.mode), BLACKONWHITE);
  EXPECT_EQ(GetStretchBltMode(screen.dc), c.mode);
  ASSERT_TRUE(StretchBlt(screen.dc, 1, 1, c.width, c.height, source.dc, 0, 0, c.sourceWidth,
                         c.sourceHeight, SRCCOPY));
  for (int y = 0; y < c.height + 2; ++y)
    for (int x = 0; x < c.width + 2; ++x) {
      // The frame shifts the picture by one, hence the -1 in the index: with c.width 2, screen
      // pixel (2, 1) is expected[1].
      bool inside = x >= 1 && y >= 1 && x <= c.width && y <= c.height;
      uint32_t want = inside
                          ? c.expected[static_cast<size_t>((y - 1) * c.width + (x - 1))] * 0x010101u
                          : 0x00123456u;
      ASSERT_EQ(screen.At(x, y), want) << c.what << " at " << x << "," << y;
    }
}

// Worked values: the left block of the first case is (0 + 100 + 10 + 30) / 4 = 35, the right one
// 706 / 4 = 176.5, rounded up to 177. From 3 to 2, each target pixel covers 1.5 source pixels: (0
// + 45) / 1.5 = 30 and (45 + 255) / 1.5 = 200. COLORONCOLOR from 4 to 2 has its centres at source
// positions 1 and 3, which gives 100 and 250; from 8 to 2 they are at 2 and 6, both black.
INSTANTIATE_TEST_SUITE_P(
    Modes, Stretch,
    testing::Values(
        // Halving: each pixel is the mean of a 2 x 2 block (rounded to the nearer level).
        StretchCase{"halftone halves",
                    HALFTONE,
                    4,
                    2,
                    {0, 100, 200, 201, 10, 30, 50, 255},
                    2,
                    1,
                    {35, 177}},
        // Three into two: the middle pixel is split between both.
        StretchCase{"halftone 3 to 2", HALFTONE, 3, 1, {0, 90, 255}, 2, 1, {30, 200}},
        // Enlarging mixes the two pixels under a destination pixel by their share.
        StretchCase{"halftone 2 to 3", HALFTONE, 2, 1, {0, 200}, 3, 1, {0, 100, 200}},
        StretchCase{"halftone 1 to 2", HALFTONE, 1, 1, {77}, 2, 2, {77, 77, 77, 77}},
        // Single-pixel stripes average to grey instead of turning black or white.
        StretchCase{
            "halftone stripes", HALFTONE, 8, 1, {0, 255, 0, 255, 0, 255, 0, 255}, 2, 1, {128, 128}},
        StretchCase{
            "coloroncolor halves", COLORONCOLOR, 4, 1, {0, 100, 200, 250}, 2, 1, {100, 250}},
        StretchCase{"coloroncolor stripes",
                    COLORONCOLOR,
                    8,
                    1,
                    {0, 255, 0, 255, 0, 255, 0, 255},
                    2,
                    1,
                    {0, 0}},
        StretchCase{"coloroncolor 2 to 4", COLORONCOLOR, 2, 1, {0, 200}, 4, 1, {0, 0, 200, 200}}),
    [](const testing::TestParamInfo<StretchCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must
      // differ within the suite, so "halftone 3 to 2" becomes halftone_3_to_2.
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(StretchBltMode, ModesAreCheckedAndSavedWithTheDC) {
  SurfaceDC screen(2, 2);
  EXPECT_EQ(GetStretchBltMode(screen.dc), BLACKONWHITE);
  // The valid modes run from 1 to 4. A value on either side gives 0 and leaves the current mode
  // alone, as the getter confirms below.
  EXPECT_EQ(SetStretchBltMode(screen.dc, 0), 0);
  EXPECT_EQ(SetStretchBltMode(screen.dc, 5), 0);
  EXPECT_EQ(GetStretchBltMode(screen.dc), BLACKONWHITE);
  int saved = SaveDC(screen.dc);
  EXPECT_EQ(SetStretchBltMode(screen.dc, HALFTONE), BLACKONWHITE);
  // Starting at -1, -1 makes the zeros below proof that the call stored the old origin.
  POINT previous{-1, -1};
  EXPECT_TRUE(SetBrushOrgEx(screen.dc, 3, 4, &previous));
  EXPECT_EQ(previous.x, 0);
  EXPECT_EQ(previous.y, 0);
  EXPECT_TRUE(RestoreDC(screen.dc, saved));
  EXPECT_EQ(GetStretchBltMode(screen.dc), BLACKONWHITE);
  EXPECT_EQ(SetStretchBltMode(nullptr, HALFTONE), 0);
  EXPECT_EQ(GetStretchBltMode(nullptr), 0);
}

TEST(StretchBlt, HalftoneWritesOnlyInsideTheClipWhatTheWholeStretchWouldGive) {
  // Neither 50 / 17 nor 30 / 11 is whole, so source pixels are shared between neighbouring targets
  // and a stretch that restarted its steps at the clip edge would give other values.
  const int sw = 50, sh = 30, w = 17, h = 11;
  std::vector<uint32_t> greys;
  // 37 and 256 have no common factor, so the levels pass through all 256 values before they
  // repeat.
  for (int i = 0; i < sw * sh; ++i) greys.push_back(static_cast<uint32_t>((i * 37) % 256));
  Source source(sw, sh, greys);
  SurfaceDC whole(w, h, 0);
  SetStretchBltMode(whole.dc, HALFTONE);
  ASSERT_TRUE(StretchBlt(whole.dc, 0, 0, w, h, source.dc, 0, 0, sw, sh, SRCCOPY));
  // The right and bottom edges are exclusive: columns 4 to 11 and rows 3 to 7 may change, the rest
  // keeps 0xABCDEF.
  SurfaceDC clipped(w, h, 0x00ABCDEF, RECT{4, 3, 12, 8});
  SetStretchBltMode(clipped.dc, HALFTONE);
  ASSERT_TRUE(StretchBlt(clipped.dc, 0, 0, w, h, source.dc, 0, 0, sw, sh, SRCCOPY));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool inside = x >= 4 && x < 12 && y >= 3 && y < 8;
      ASSERT_EQ(clipped.At(x, y), inside ? whole.At(x, y) : 0x00ABCDEFu) << x << "," << y;
    }
}

TEST(StretchDIBits, HalftoneAveragesTheRowsOfADib) {
  // A 4 x 2 DIB of red, green, blue and white columns, bottom row first, shrunk to 2 x 1.
  const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  gditest::Dib dib = MakeDib(24, 4, 2, {}, [&](int x, int) { return colours[x]; });
  SurfaceDC screen(2, 1);
  SetStretchBltMode(screen.dc, HALFTONE);
  // The result counts the source rows used, 2, not the single row drawn.
  EXPECT_EQ(StretchDIBits(screen.dc, 0, 0, 2, 1, 0, 0, 4, 2, dib.bits.data(), dib.Info(),
                          DIB_RGB_COLORS, SRCCOPY),
            2);
  // Red and green average to 127.5 in two channels, rounded to 0x80; blue and white give the same
  // in red and green, with blue staying at 0xFF.
  EXPECT_EQ(screen.At(0, 0), 0x808000u);
  EXPECT_EQ(screen.At(1, 0), 0x8080FFu);
}

}  // namespace
