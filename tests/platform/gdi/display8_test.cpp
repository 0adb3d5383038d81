// The 256-colour palette display: the system palette, realisation and DIB colour mapping.
#include "support/dib_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

using gditest::BitmapPixel;
using gditest::MakeDib;
using gditest::SurfaceDC;

namespace {

// Checks how a 256-colour display shares its one system palette between logical palettes and how
// DIB colours then become 8-bit pixel values. This constant sets the depth variable while statics
// are initialised, before any test runs. The first test is a sequence: a palette is realised, a
// bitmap is made through it, a background palette and then a large foreground one compete for the
// entries, and the first palette is brought back. Each step counts on the entries left by the one
// before, so the steps can't be reordered. The later tests cover surface conversion and refused
// palettes.
const bool kDisplay = (setenv("TAVIRO_DISPLAY_BITS", "8", 1), true);

// The first ten are system entries 0 to 9 and the last ten are entries 246 to 255. Red, at index
// 13 here, is therefore entry 246 + 3 = 249.
const uint32_t kStatics[20] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
                               0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
                               0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

std::vector<PALETTEENTRY> SystemEntries() {
  std::vector<PALETTEENTRY> entries(256);
  EXPECT_EQ(GetSystemPaletteEntries(nullptr, 0, 256, entries.data()), 256u);
  return entries;
}

// Gives 0x00RRGGBB, the layout of the colour lists here. A COLORREF has red in its low byte, so
// the two can't be compared directly.
uint32_t Rgb(const PALETTEENTRY& e) {
  return (e.peRed << 16) | (e.peGreen << 8) | e.peBlue;
}

// A logical palette of the given 0x00RRGGBB colours.
struct LogicalPalette {
  HPALETTE handle = nullptr;
  explicit LogicalPalette(const std::vector<uint32_t>& colours) {
    // LOGPALETTE already contains one entry, so the buffer has room for one more than is used. Its
    // size is only known at run time, hence raw bytes.
    std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(colours.size());
    for (size_t i = 0; i < colours.size(); ++i)
      log->palPalEntry[i] =
          PALETTEENTRY{static_cast<BYTE>(colours[i] >> 16), static_cast<BYTE>(colours[i] >> 8),
                       static_cast<BYTE>(colours[i]), 0};
    handle = CreatePalette(log);
  }
  ~LogicalPalette() { DeleteObject(handle); }
};

// Colours that can't equal a static one: the mask and the OR leave every channel at 1 modulo 4, a
// remainder no static channel has. Seed 0x204060 gives 0x214161, then 0x214365 becomes 0x214165.
std::vector<uint32_t> NewColours(int count, uint32_t seed) {
  std::vector<uint32_t> colours;
  for (int i = 0; i < count; ++i) colours.push_back(((seed + i * 0x010305u) & 0xFCFCFC) | 0x010101);
  return colours;
}

HWND changedBy = nullptr;
int changes = 0;
// Records the window and the number of calls, so a test can tell one notification from none or
// from several.
void OnPaletteChanged(HWND window) {
  changedBy = window;
  ++changes;
}

// Returns how many system entries changed. The earlier palette is selected again but not realised,
// so the system palette keeps what this call put there, while the DC no longer maps colours
// through the given palette.
UINT Realise(HDC dc, HPALETTE palette, BOOL background) {
  HPALETTE previous = SelectPalette(dc, palette, background);
  UINT changed = RealizePalette(dc);
  SelectPalette(dc, previous, FALSE);
  return changed;
}

// The tests of this file share the one system palette, so they run as one sequence.
TEST(PaletteDisplay, StaticColoursCapabilitiesAndRealisation) {
  SurfaceDC window(4, 4, 0);
  EXPECT_EQ(GetDeviceCaps(window.dc, BITSPIXEL), 8);
  EXPECT_NE(GetDeviceCaps(window.dc, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(GetDeviceCaps(window.dc, SIZEPALETTE), 256);
  EXPECT_EQ(GetDeviceCaps(window.dc, NUMRESERVED), 20);
  EXPECT_EQ(GetDeviceCaps(window.dc, NUMCOLORS), 20);
  std::vector<PALETTEENTRY> sys = SystemEntries();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Rgb(sys[i]), kStatics[i]) << i;
    EXPECT_EQ(Rgb(sys[246 + i]), kStatics[10 + i]) << 246 + i;
  }
  // White is the last static, so its value is the last index, 255.
  EXPECT_EQ(taviro::gdi::DeviceValue(RGB(255, 255, 255)), 255u);
  EXPECT_EQ(taviro::gdi::DeviceValue(RGB(250, 3, 3)), 249u);  // nearest static: red
  EXPECT_EQ(taviro::gdi::DeviceValue(RGB(0, 0, 1)), 0u);

  // The default palette changes nothing.
  EXPECT_EQ(RealizePalette(window.dc), 0u);

  taviro::gdi::SetPaletteChangedHandler(OnPaletteChanged);
  SurfaceDC viewDc(4, 4, 0, RECT{0, 0, 4, 4}, POINT{0, 0});
  // The view needs a DC that belongs to a window, because the handler is checked for the window it
  // receives. The new DC replaces the first one on the same surface; the handle is just a number
  // to compare.
  taviro::gdi::DeleteSurfaceDC(viewDc.dc);
  HWND view = reinterpret_cast<HWND>(static_cast<intptr_t>(0x1234));
  viewDc.dc = taviro::gdi::CreateSurfaceDC(&viewDc.surface, view, POINT{0, 0}, RECT{0, 0, 4, 4});

  // Ten new colours, black and white (static) and a repeated colour: ten entries change.
  std::vector<uint32_t> colours = NewColours(10, 0x204060);
  colours.push_back(0x000000);
  colours.push_back(0xFFFFFF);
  // The logical palette now has 13 entries: 0 to 9 new, 10 black, 11 white, and 12 the same as 3.
  colours.push_back(colours[3]);
  LogicalPalette a(colours);
  EXPECT_EQ(WindowFromDC(viewDc.dc), view);
  EXPECT_EQ(Realise(viewDc.dc, a.handle, FALSE), 10u);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(changedBy, view);
  EXPECT_EQ(Realise(viewDc.dc, a.handle, FALSE), 0u) << "realising again changes nothing";
  EXPECT_EQ(changes, 1);
  // The earlier vector is a copy, so the entries must be read again after realising.
  sys = SystemEntries();
  // A set, because the test fixes only the range 10 to 245 for the new colours and not which entry
  // each one gets.
  std::set<uint32_t> freeColours;
  for (int i = 10; i < 246; ++i) freeColours.insert(Rgb(sys[i]));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(freeColours.count(colours[i])) << i;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Rgb(sys[i]), kStatics[i]);

  // A DIB in the palette's colours maps to exactly those system entries.
  HPALETTE previous = SelectPalette(viewDc.dc, a.handle, FALSE);
  RealizePalette(viewDc.dc);
  // Pixel x holds table index x, so the 13 pixels cover each entry of the table once.
  gditest::Dib dib =
      MakeDib(8, 13, 1, colours, [&](int x, int) { return static_cast<uint32_t>(x); });
  HBITMAP bitmap = CreateDIBitmap(viewDc.dc, dib.Header(), CBM_INIT, dib.bits.data(), dib.Info(),
                                  DIB_RGB_COLORS);
  ASSERT_NE(bitmap, nullptr);
  for (int x = 0; x < 13; ++x)
    EXPECT_EQ(taviro::gdi::DeviceToRgb(BitmapPixel(bitmap, x, 0)), colours[x]);
  EXPECT_EQ(BitmapPixel(bitmap, 10, 0), 0u);
  EXPECT_EQ(BitmapPixel(bitmap, 11, 0), 255u);
  EXPECT_EQ(BitmapPixel(bitmap, 12, 0), BitmapPixel(bitmap, 3, 0));
  SelectPalette(viewDc.dc, previous, FALSE);

  // Without the palette a DIB takes the nearest static colours.
  gditest::Dib plain = MakeDib(24, 2, 1, {}, [](int x, int) { return x ? 0x0000F8u : 0x7F7F7Fu; });
  HBITMAP statics = CreateDIBitmap(window.dc, plain.Header(), CBM_INIT, plain.bits.data(),
                                   plain.Info(), DIB_RGB_COLORS);
  // Entry 248 is 246 + 2, the static at index 12. 0x7F7F7F misses it by one in each channel.
  EXPECT_EQ(BitmapPixel(statics, 0, 0), 248u);  // (128, 128, 128)
  EXPECT_EQ(BitmapPixel(statics, 1, 0), 252u);  // (0, 0, 255)
  DeleteObject(statics);

  // A background palette only takes entries nobody holds: a's colours stay.
  LogicalPalette b(NewColours(5, 0x800020));
  // The statics and a's ten colours leave 256 - 20 - 10 = 226 entries, plenty for these five.
  EXPECT_EQ(Realise(window.dc, b.handle, TRUE), 5u);
  for (int x = 0; x < 10; ++x)
    EXPECT_EQ(taviro::gdi::DeviceToRgb(BitmapPixel(bitmap, x, 0)), colours[x]);

  // A foreground palette with more colours than there are free entries takes them all over;
  // the bitmap made for a now shows other colours, as on a real palette display.
  LogicalPalette big(NewColours(300, 0x030507));
  UINT changed = Realise(window.dc, big.handle, FALSE);
  EXPECT_GT(changed, 200u);
  // The 20 statics are never given up, so at most 256 - 20 = 236 entries can change, however many
  // colours are asked for.
  EXPECT_LE(changed, 236u);
  sys = SystemEntries();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Rgb(sys[246 + i]), kStatics[10 + i]);
  // The bitmap stores system indices and not colours, so overwriting an entry recolours its
  // pixels. One changed pixel is enough for the check below.
  int kept = 0;
  for (int x = 0; x < 10; ++x)
    kept += taviro::gdi::DeviceToRgb(BitmapPixel(bitmap, x, 0)) == colours[x];
  EXPECT_LT(kept, 10);
  // Bringing a back repairs its colours.
  EXPECT_GT(Realise(viewDc.dc, a.handle, FALSE), 0u);
  // Realise put the former palette back, so a is selected again for the mapping. Its colours are
  // already in the system palette.
  HPALETTE again = SelectPalette(viewDc.dc, a.handle, FALSE);
  HBITMAP remade = CreateDIBitmap(viewDc.dc, dib.Header(), CBM_INIT, dib.bits.data(), dib.Info(),
                                  DIB_RGB_COLORS);
  for (int x = 0; x < 10; ++x)
    EXPECT_EQ(taviro::gdi::DeviceToRgb(BitmapPixel(remade, x, 0)), colours[x]);
  SelectPalette(viewDc.dc, again, FALSE);
  // The result is an index in the logical palette, not a system entry. The colour is taken apart
  // because RGB expects separate channels.
  EXPECT_EQ(GetNearestPaletteIndex(
                a.handle, RGB(colours[4] >> 16, (colours[4] >> 8) & 0xFF, colours[4] & 0xFF)),
            4u);
  DeleteObject(remade);
  DeleteObject(bitmap);
  // The handler is global, so it is removed before other tests run.
  taviro::gdi::SetPaletteChangedHandler(nullptr);
}

TEST(PaletteDisplay, SurfaceToRgbShowsThroughTheSystemPalette) {
  taviro::gdi::Surface surface;
  surface.width = 3;
  surface.height = 1;
  // Only static entries are used, so the result doesn't depend on what the test above left in the
  // others.
  surface.pixels = {0, 249, 255};
  uint32_t rgb[3] = {};
  taviro::gdi::SurfaceToRgb(surface, rgb);
  EXPECT_EQ(rgb[0], 0u);
  EXPECT_EQ(rgb[1], 0xFF0000u);
  EXPECT_EQ(rgb[2], 0xFFFFFFu);
}

TEST(PaletteDisplay, BadPalettesAreRefused) {
  LOGPALETTE log{0x200, 1, {{1, 2, 3, 0}}};
  EXPECT_EQ(CreatePalette(&log), nullptr);
  // The version is now accepted, so the zero count alone causes the next refusal.
  log.palVersion = 0x300;
  log.palNumEntries = 0;
  EXPECT_EQ(CreatePalette(&log), nullptr);
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
  // Failure must differ from 0, which means that no entry changed.
  EXPECT_EQ(RealizePalette(nullptr), static_cast<UINT>(GDI_ERROR));
}

}  // namespace
