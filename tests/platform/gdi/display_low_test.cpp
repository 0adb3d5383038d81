// Displays of 16, 4 and 1 bits: each runs in a child process of this test with its own depth.
#include "support/dib_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using gditest::BitmapPixel;
using gditest::MakeDib;

namespace {

// One DIB of each source depth with the colours below; what each display makes of them.
const std::vector<uint32_t> kColours = {0x000000, 0xFFFFFF, 0xF00000, 0x10F010,
                                        0x7F7F7F, 0x8A8A8A, 0x0000C8, 0xC0C0C0};

// Computes the expected pixel value independently of the display code, from a 0x00RRGGBB colour.
// The default case serves the 4-bit display.
uint32_t Expected(int display, uint32_t rgb) {
  int r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  switch (display) {
    case 16:
      // Packs 5, 6 and 5 bits, dropping the low ones: 0x10F010 gives 2, 60 and 2, which is 0x1782.
      return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    case 1:
      // White when the channel average is above half of 255. 0x7F7F7F gives 762 and stays black;
      // 0x8A8A8A gives 828 and turns white.
      return 2 * (r + g + b) > 765 ? 1u : 0u;
    default: {
      // The VGA colours in their order; the nearest one wins.
      static const uint32_t vga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                       0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                       0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
      int best = 0, distance = 1 << 30;
      for (int i = 0; i < 16; ++i) {
        int dr = static_cast<int>(vga[i] >> 16) - r,
            dg = static_cast<int>((vga[i] >> 8) & 0xFF) - g,
            db = static_cast<int>(vga[i] & 0xFF) - b;
        // The strict comparison lets the lower index win a tie. 0x8A8A8A is 300 from 0x808080 and
        // 8748 from 0xC0C0C0, so it becomes 8.
        if (dr * dr + dg * dg + db * db < distance) {
          distance = dr * dr + dg * dg + db * db;
          best = i;
        }
      }
      return static_cast<uint32_t>(best);
    }
  }
}

// Null in the parent, set in a child. The tests use this to decide which of them run in which
// process.
const char* Depth() {
  return std::getenv("TAVIRO_GDI_TEST_DEPTH");
}

// Runs the named test again in a child process on a display of the given depth.
void RunAtDepth(const char* depth, const char* test) {
  // The path is quoted in case it has spaces. The child's output is discarded, so its exit status
  // is all that reports a failure.
  std::string command =
      std::string("TAVIRO_DISPLAY_BITS=") + depth + " TAVIRO_GDI_TEST_DEPTH=" + depth + " '" +
      testing::internal::GetArgvs()[0] + "' --gtest_filter=AtDepth." + test + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << "failed on the " << depth << "-bit display";
}

TEST(AtDepth, DibsMapToTheDisplaysColours) {
  if (!Depth()) GTEST_SKIP() << "runs in the children of LowDepthDisplays";
  int display = std::atoi(Depth());
  ASSERT_EQ(taviro::gdi::DisplayBits(), display);
  ASSERT_EQ(GetDeviceCaps(nullptr, BITSPIXEL), display);
  for (int bits : {1, 4, 8, 24}) {
    // A 1-bit DIB can index only two colours, so it uses just black and white.
    int count = bits == 1 ? 2 : static_cast<int>(kColours.size());
    std::vector<uint32_t> table(kColours.begin(), kColours.begin() + count);
    if (bits == 24) table.clear();
    // The DIB pixel is a colour at 24 bits and a table index otherwise. Eleven pixels a row end
    // partway through a byte at 1 and 4 bits, which exercises the row padding.
    auto pixel = [&](int x, int y) -> uint32_t {
      uint32_t i = static_cast<uint32_t>(x + y) % static_cast<uint32_t>(count);
      return bits == 24 ? kColours[i] : i;
    };
    gditest::Dib dib = MakeDib(bits, 11, 3, table, pixel);
    HBITMAP bitmap = CreateDIBitmap(nullptr, dib.Header(), CBM_INIT, dib.bits.data(), dib.Info(),
                                    DIB_RGB_COLORS);
    ASSERT_NE(bitmap, nullptr);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 11; ++x) {
        uint32_t rgb = kColours[static_cast<uint32_t>(x + y) % static_cast<uint32_t>(count)];
        ASSERT_EQ(BitmapPixel(bitmap, x, y), Expected(display, rgb))
            << bits << "-bit DIB at " << x << "," << y;
      }
    DeleteObject(bitmap);
  }
  // White and black must survive the round trip at every depth, so 16-bit values have to expand to
  // the full 0xFF.
  EXPECT_EQ(taviro::gdi::DeviceToRgb(taviro::gdi::DeviceValue(RGB(255, 255, 255))), 0xFFFFFFu);
  EXPECT_EQ(taviro::gdi::DeviceToRgb(taviro::gdi::DeviceValue(RGB(0, 0, 0))), 0u);
  // No palette can be realised here.
  LOGPALETTE log{0x300, 1, {{10, 20, 30, 0}}};
  HPALETTE palette = CreatePalette(&log);
  gditest::SurfaceDC window(2, 2);
  HPALETTE previous = SelectPalette(window.dc, palette, FALSE);
  EXPECT_EQ(RealizePalette(window.dc), 0u);
  EXPECT_EQ(GetSystemPaletteEntries(window.dc, 0, 256, nullptr), 0u);
  SelectPalette(window.dc, previous, FALSE);
  DeleteObject(palette);
  // Lines and fills take the display's value of their colour.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0xF0, 0, 0));
  SelectObject(window.dc, pen);
  MoveToEx(window.dc, 0, 0, nullptr);
  LineTo(window.dc, 2, 0);
  // LineTo leaves out its end point, so the line to x = 2 covers pixels 0 and 1.
  EXPECT_EQ(window.At(1, 0), Expected(display, 0xF00000));
  // The pen must not be selected in a DC when it is deleted.
  SelectObject(window.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(AtDepth, InvalidDepthFallsBackTo32WithAWarning) {
  if (!Depth()) GTEST_SKIP() << "runs in the children of LowDepthDisplays";
  // Capturing has to start before the first query of the depth, since the depth is read once and
  // the warning comes with it.
  testing::internal::CaptureStderr();
  EXPECT_EQ(taviro::gdi::DisplayBits(), 32);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("TAVIRO_DISPLAY_BITS"), std::string::npos);
}

TEST(LowDepthDisplays, SixteenFourAndOneBit) {
  // Keeps a child from starting children of its own.
  if (Depth()) GTEST_SKIP();
  RunAtDepth("16", "DibsMapToTheDisplaysColours");
  RunAtDepth("4", "DibsMapToTheDisplaysColours");
  RunAtDepth("1", "DibsMapToTheDisplaysColours");
  // 12 is not a supported depth, so this child checks the fallback.
  RunAtDepth("12", "InvalidDepthFallsBackTo32WithAWarning");
}

}  // namespace
