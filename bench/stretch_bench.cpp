// Shrinking a 4000 x 3000 display bitmap into an 800 x 600 view, as Fit to Window does once per
// picture and view size: HALFTONE (the box filter) against COLORONCOLOR (nearest pixel).
#include "platform/win32.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// Evaluated for its side effect during static initialisation, so the depth is set before main and
// before the first bitmap is made.
const bool kDisplay = (setenv("TAVIRO_DISPLAY_BITS", "32", 1), true);

// The source and target bitmaps, each selected into its own memory DC once and left there, so that
// the timed loop holds nothing but StretchBlt.
struct Bitmaps {
  HDC from = nullptr, to = nullptr;
  HBITMAP source = nullptr, target = nullptr;
  Bitmaps() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4000;
    info.bmiHeader.biHeight = 3000;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows of 12000 bytes are a multiple of 4 and need no padding.
    std::vector<uint8_t> bits(static_cast<size_t>(4000) * 3 * 3000);
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i * 31 + (i >> 12));
    source = CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, bits.data(), &info, DIB_RGB_COLORS);
    from = CreateCompatibleDC(nullptr);
    to = CreateCompatibleDC(nullptr);
    target = CreateCompatibleBitmap(nullptr, 800, 600);  // the display's depth
    SelectObject(from, source);
    SelectObject(to, target);
  }
};

// Built on first use and shared by both modes, so they shrink exactly the same pixels.
Bitmaps& Shared() {
  static Bitmaps bitmaps;
  return bitmaps;
}

void Shrink(benchmark::State& state, int mode) {
  Bitmaps& b = Shared();
  // The target DC is shared and keeps its mode, so each run sets its own before the loop.
  SetStretchBltMode(b.to, mode);
  for (auto _ : state) {
    // The scale is 5 both ways, so each target pixel stands for a block of 25 source pixels.
    benchmark::DoNotOptimize(StretchBlt(b.to, 0, 0, 800, 600, b.from, 0, 0, 4000, 3000, SRCCOPY));
  }
  // Counting the 12 million source pixels gives both modes the same basis, however many of them a
  // mode reads.
  state.SetItemsProcessed(state.iterations() * 4000LL * 3000LL);  // source pixels
}

void Halftone4000x3000To800x600(benchmark::State& state) {
  Shrink(state, HALFTONE);
}
BENCHMARK(Halftone4000x3000To800x600)->Unit(benchmark::kMillisecond);

void ColorOnColor4000x3000To800x600(benchmark::State& state) {
  Shrink(state, COLORONCOLOR);
}
BENCHMARK(ColorOnColor4000x3000To800x600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
