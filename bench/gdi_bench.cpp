// The DIB engine and block transfers against plain memory copies of the same bytes.
#include "platform/gdi/device.h"
#include "platform/win32.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The initialiser is there for its side effect: setenv runs during static initialisation, before
// main and so before any benchmark makes a GDI call. The 1 replaces a value already in the
// environment.
const bool kDisplay = (setenv("TAVIRO_DISPLAY_BITS", "32", 1), true);

// A row takes 4000 * 3 = 12000 bytes, already a multiple of 4. DIB rows are padded to that
// boundary, so a width that breaks it would also need padding in the size of bits.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

struct Picture24 {
  BITMAPINFO info{};
  std::vector<uint8_t> bits;
  Picture24() {
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    bits.resize(static_cast<size_t>(kWidth) * 3 * kHeight);
    // The shift moves the pattern on by one every 4096 bytes, so it does not simply repeat: byte 0
    // is 0, but byte 4096 is 126976 + 1, which is 1 after the cast.
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i * 31 + (i >> 12));
  }
};

// Built on the first call and then shared. Each benchmark calls it before its loop, so filling 36
// million bytes is never timed.
const Picture24& Picture() {
  static Picture24 picture;
  return picture;
}

// Each pass creates and deletes a bitmap, so both are timed. The rate counts the 24-bit source
// bytes, which makes it comparable with the memcpy benchmarks over the same block.
void CreateDIBitmap24To32(benchmark::State& state) {
  const Picture24& picture = Picture();
  for (auto _ : state) {
    HBITMAP bitmap = CreateDIBitmap(nullptr, &picture.info.bmiHeader, CBM_INIT, picture.bits.data(),
                                    &picture.info, DIB_RGB_COLORS);
    benchmark::DoNotOptimize(bitmap);
    DeleteObject(bitmap);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture.bits.size()));
}
BENCHMARK(CreateDIBitmap24To32)->Unit(benchmark::kMillisecond);

// The same, with pictures of two sizes in turn, so that no bitmap finds the block of the one
// deleted before it: the first picture of its size.
void CreateDIBitmap24To32NewSize(benchmark::State& state) {
  const Picture24& picture = Picture();
  // One row less makes 2999 rows, which the same pixel bytes still cover.
  BITMAPINFO shorter = picture.info;
  shorter.bmiHeader.biHeight = kHeight - 1;
  bool odd = false;
  for (auto _ : state) {
    const BITMAPINFO& info = odd ? shorter : picture.info;
    odd = !odd;
    HBITMAP bitmap = CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, picture.bits.data(), &info,
                                    DIB_RGB_COLORS);
    benchmark::DoNotOptimize(bitmap);
    DeleteObject(bitmap);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture.bits.size()));
}
BENCHMARK(CreateDIBitmap24To32NewSize)->Unit(benchmark::kMillisecond);

// The same bytes into a buffer that is already there.
void MemcpyIntoReusedBuffer(benchmark::State& state) {
  const Picture24& picture = Picture();
  // The vector zeroes its memory here, so its pages are already in place when the timed copies
  // start.
  std::vector<uint8_t> out(picture.bits.size());
  for (auto _ : state) {
    std::memcpy(out.data(), picture.bits.data(), picture.bits.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture.bits.size()));
}
BENCHMARK(MemcpyIntoReusedBuffer)->Unit(benchmark::kMillisecond);

// The same bytes into a fresh allocation, as a new bitmap must be.
void MemcpyIntoFreshBuffer(benchmark::State& state) {
  const Picture24& picture = Picture();
  for (auto _ : state) {
    // Left uninitialised, so the copy makes the first write and pays for any pages the system has
    // to supply.
    std::unique_ptr<uint8_t[]> out(new uint8_t[picture.bits.size()]);
    std::memcpy(out.get(), picture.bits.data(), picture.bits.size());
    benchmark::DoNotOptimize(out.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture.bits.size()));
}
BENCHMARK(MemcpyIntoFreshBuffer)->Unit(benchmark::kMillisecond);

// Copies from a memory bitmap to a window surface. The bitmap is made compatible with the
// surface's own DC.
void BitBlt1024x768(benchmark::State& state) {
  taviro::gdi::Surface window;
  window.width = 1024;
  window.height = 768;
  window.pixels.assign(1024 * 768, 0);
  HDC dc = taviro::gdi::CreateSurfaceDC(&window, nullptr, POINT{0, 0}, RECT{0, 0, 1024, 768});
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 1200, 900);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  for (auto _ : state) {
    // The source area ends at 50 + 1024 = 1074 and 40 + 768 = 808, inside the 1200 x 900 bitmap,
    // so nothing is clipped.
    BitBlt(dc, 0, 0, 1024, 768, memory, 50, 40, SRCCOPY);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
  // The bitmap must be out of the memory DC before it is deleted. The surface DC goes last, while
  // the surface it draws on still exists.
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
  taviro::gdi::DeleteSurfaceDC(dc);
}
BENCHMARK(BitBlt1024x768)->Unit(benchmark::kMicrosecond);

void MemcpyOf1024x768(benchmark::State& state) {
  std::vector<uint32_t> from(1024 * 768, 1), to(1024 * 768);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * 4);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
}
BENCHMARK(MemcpyOf1024x768)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
