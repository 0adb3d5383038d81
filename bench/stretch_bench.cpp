// Shrinking a 4000 x 3000 display bitmap into an 800 x 600 view, as Fit to Window does once per
// picture and view size: HALFTONE (the box filter) against COLORONCOLOR (nearest pixel). The
// display's depth is TAVIRO_DISPLAY_BITS (32 unless given), read once per process, so the 8-bit
// rows come from a second run; each row's name ends in the depth it ran at.
//
// FitPhoto shrinks the photograph of TAVIRO_BENCH_INPUTS (photo24.bmp) as the viewer holds it:
// at 32 bits its true colours; on an 8-bit display reduced to 256 colours, the bitmap made with
// its logical palette realised and the copy made with that palette selected, so that every
// averaged colour is mapped to the nearest entry of the picture's palette.
#include "decode/formats.h"
#include "decode/picture.h"
#include "platform/win32.h"
#include "reduce/reduce.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kSourceWidth = 4000, kSourceHeight = 3000;
constexpr int kViewWidth = 800, kViewHeight = 600;

int DisplayDepth() {
  HDC dc = CreateCompatibleDC(nullptr);
  int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  DeleteDC(dc);
  return bits;
}

struct Bitmaps {
  HDC from = nullptr, to = nullptr;
  HBITMAP source = nullptr, target = nullptr;
  Bitmaps() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kSourceWidth;
    info.bmiHeader.biHeight = kSourceHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint8_t> bits(static_cast<size_t>(kSourceWidth) * 3 * kSourceHeight);
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i * 31 + (i >> 12));
    source = CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, bits.data(), &info, DIB_RGB_COLORS);
    from = CreateCompatibleDC(nullptr);
    to = CreateCompatibleDC(nullptr);
    target = CreateCompatibleBitmap(nullptr, kViewWidth, kViewHeight);  // the display's depth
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
  SetStretchBltMode(b.to, mode);
  for (auto _ : state) {
    benchmark::DoNotOptimize(StretchBlt(b.to, 0, 0, kViewWidth, kViewHeight, b.from, 0, 0,
                                        kSourceWidth, kSourceHeight, SRCCOPY));
  }
  state.SetItemsProcessed(state.iterations() * kSourceWidth * kSourceHeight);  // source pixels
}

// The photograph as the viewer shows it on this display: its bitmap and its logical palette
// (at 8 bits), selected into the DC the fit draws from and the one it draws into.
struct Photo {
  Picture picture{};
  HPALETTE palette = nullptr;
  HDC from = nullptr, to = nullptr;
  std::string error;

  explicit Photo(const std::string& path) {
    if (LoadPictureFile(&picture, path.c_str(), nullptr) != kLoadOk) {
      error = "cannot read " + path;
      return;
    }
    if (!ReduceToDisplay(&picture, DisplayDepth())) {
      error = "cannot reduce the photograph";
      return;
    }
    int colours = picture.bitsPerPixel <= 8 ? 1 << picture.bitsPerPixel : 0;
    std::vector<uint32_t> storage((sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * colours) / 4 + 1);
    BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(storage.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = picture.width;
    info->bmiHeader.biHeight = picture.height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<WORD>(picture.bitsPerPixel);
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biClrUsed = colours;
    from = CreateCompatibleDC(nullptr);
    to = CreateCompatibleDC(nullptr);
    if (colours > 0) {
      std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * colours);
      LOGPALETTE* logical = reinterpret_cast<LOGPALETTE*>(buffer.data());
      logical->palVersion = 0x300;
      logical->palNumEntries = static_cast<WORD>(colours);
      for (int i = 0; i < colours; ++i) {
        const uint8_t* bgr = picture.palette + 3 * i;
        logical->palPalEntry[i] = PALETTEENTRY{bgr[2], bgr[1], bgr[0], 0};
        info->bmiColors[i] = RGBQUAD{bgr[0], bgr[1], bgr[2], 0};
      }
      palette = CreatePalette(logical);
      SelectPalette(from, palette, FALSE);
      RealizePalette(from);
      SelectPalette(to, palette, FALSE);
    }
    HBITMAP bitmap =
        CreateDIBitmap(from, &info->bmiHeader, CBM_INIT, picture.pixels, info, DIB_RGB_COLORS);
    if (bitmap == nullptr) {
      error = "cannot make the bitmap";
      return;
    }
    SelectObject(from, bitmap);
    SetStretchBltMode(to, HALFTONE);
  }
};

// The fitted copy of the photograph at the view's size, made anew each time as the fit does for
// a new picture or view size.
void FitPhoto(benchmark::State& state, const std::string& path, SIZE view) {
  static Photo photo(path);
  if (!photo.error.empty()) {
    state.SkipWithError(photo.error.c_str());
    return;
  }
  HBITMAP target = CreateCompatibleBitmap(nullptr, view.cx, view.cy);  // the display's depth
  HGDIOBJ old = SelectObject(photo.to, target);
  for (auto _ : state) {
    benchmark::DoNotOptimize(StretchBlt(photo.to, 0, 0, view.cx, view.cy, photo.from, 0, 0,
                                        photo.picture.width, photo.picture.height, SRCCOPY));
  }
  SelectObject(photo.to, old);
  DeleteObject(target);
  state.SetItemsProcessed(state.iterations() * photo.picture.width * photo.picture.height);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("TAVIRO_DISPLAY_BITS", "32", 0);  // a depth given from outside stays
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::string depth = "/display:" + std::to_string(DisplayDepth());
  std::string name = "Halftone4000x3000To800x600" + depth;
  benchmark::RegisterBenchmark(name.c_str(), [](benchmark::State& s) {
    Shrink(s, HALFTONE);
  })->Unit(benchmark::kMillisecond);
  name = "ColorOnColor4000x3000To800x600" + depth;
  benchmark::RegisterBenchmark(name.c_str(), [](benchmark::State& s) {
    Shrink(s, COLORONCOLOR);
  })->Unit(benchmark::kMillisecond);
  const char* inputs = std::getenv("TAVIRO_BENCH_INPUTS");
  std::string photo = std::string(inputs ? inputs : "bench-inputs") + "/photo24.bmp";
  // A view of 800 x 600 and the fitted size of a maximised window on a 1920 x 1080 screen.
  for (SIZE view : {SIZE{kViewWidth, kViewHeight}, SIZE{1280, 960}}) {
    name = "FitPhoto" + std::to_string(view.cx) + "x" + std::to_string(view.cy) + depth;
    benchmark::RegisterBenchmark(name.c_str(), FitPhoto, photo, view)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
