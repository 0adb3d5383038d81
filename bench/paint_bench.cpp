// Painting a picture view through the window layer: a full repaint, a scrolled repaint and a strip
// repaint, each against a plain memory copy of the same pixel bytes. The view's WM_PAINT does what
// a picture view does: one BitBlt of the invalid area from a device bitmap larger than the view.
#include "platform/win32.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The picture is larger than the view both ways, so a full repaint is covered by picture pixels
// and there are 1600 - 700 = 900 rows to scroll through.
constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 700;
constexpr int kPictureWidth = 1200;
constexpr int kPictureHeight = 1600;
constexpr int kStep = 16;
constexpr size_t kDeviceBytes = 4;  // the display runs at 32 bits per pixel

// State shared by the window procedure and the benchmarks. MakeView fills the handles, the
// scrolling benchmarks move scrollY, and ViewProc reads both and adds to the paint totals.
struct View {
  HWND top = nullptr;
  HWND view = nullptr;
  HBITMAP bitmap = nullptr;
  HDC memory = nullptr;
  HGDIOBJ previous = nullptr;
  int scrollY = 0;  // picture row shown at the top of the view
  // What WM_PAINT was asked to cover, summed over paints.
  int64_t paintedPixels = 0;
  int64_t paints = 0;
};

View& TheView() {
  static View view;
  return view;
}

// Windows calls this with a fixed signature, so it reaches the state through TheView.
LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  View& v = TheView();
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!dc) return 0;
  const RECT& r = paint.rcPaint;
  int width = r.right - r.left, height = r.bottom - r.top;
  // An empty update area is neither drawn nor counted, so the paints counter holds real transfers
  // only.
  if (width > 0 && height > 0) {
    // Window coordinates become picture coordinates by adding scrollY: with scrollY at 32, an
    // invalid strip from row 684 is filled from picture row 716.
    BitBlt(dc, r.left, r.top, width, height, v.memory, r.left, r.top + v.scrollY, SRCCOPY);
    v.paintedPixels += static_cast<int64_t>(width) * height;
    ++v.paints;
  }
  // BeginPaint has marked the area as valid, and each one that succeeds needs its EndPaint, also
  // when nothing was drawn.
  EndPaint(window, &paint);
  return 0;
}

// Handles what is waiting without blocking. The guard stops after 10000 messages, so a window that
// keeps posting new ones cannot hold up the start.
void Drain() {
  MSG msg;
  for (int guard = 0; guard < 10000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// Makes the frame, the view inside it and the device bitmap the view paints from. A false return
// ends the program in main.
bool MakeView() {
  View& v = TheView();
  WNDCLASS frame{};
  frame.lpfnWndProc = DefWindowProc;
  // The Win32 way to name a system colour in place of a brush handle; the added 1 keeps colour
  // number 0 distinct from no brush.
  frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  frame.lpszClassName = "BenchFrame";
  WNDCLASS view{};
  view.lpfnWndProc = ViewProc;  // no background brush: the picture covers the whole view
  view.lpszClassName = "BenchView";
  if (!RegisterClass(&frame) || !RegisterClass(&view)) return false;
  // The extra 40 and 60 pixels leave room for the border and caption, so that the frame does not
  // cut into the child view.
  v.top = CreateWindow("BenchFrame", "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                       kViewWidth + 40, kViewHeight + 60, nullptr, nullptr, nullptr, nullptr);
  if (!v.top) return false;
  v.view = CreateWindow("BenchView", "", WS_CHILD | WS_VISIBLE, 0, 0, kViewWidth, kViewHeight,
                        v.top, nullptr, nullptr, nullptr);
  if (!v.view) return false;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kPictureWidth;
  info.bmiHeader.biHeight = kPictureHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // Rows of 1200 * 3 = 3600 bytes are a multiple of 4, so they need no padding.
  std::vector<uint8_t> bits(static_cast<size_t>(kPictureWidth) * 3 * kPictureHeight);
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i * 31 + (i >> 12));
  HDC screen = GetDC(v.view);
  v.bitmap = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, bits.data(), &info, DIB_RGB_COLORS);
  v.memory = CreateCompatibleDC(screen);
  ReleaseDC(v.view, screen);
  if (!v.bitmap || !v.memory) return false;
  // The bitmap has to be selected before the messages below are handled, because the first
  // WM_PAINT already copies from this DC. The old object is kept for the cleanup in main.
  v.previous = SelectObject(v.memory, v.bitmap);
  // The first paints and the messages from creating the windows are dealt with here, so that they
  // do not fall into the first benchmark.
  UpdateWindow(v.top);
  Drain();
  return true;
}

// Takes the totals from before the loop and reports the difference divided by the iterations. A
// full repaint of the view in one paint shows as 700000 painted pixels and 1 paint.
void Report(benchmark::State& state, int64_t paintedBefore, int64_t paintsBefore) {
  const View& v = TheView();
  auto per = benchmark::Counter::kAvgIterations;
  state.counters["painted_px"] =
      benchmark::Counter(static_cast<double>(v.paintedPixels - paintedBefore), per);
  state.counters["paints"] = benchmark::Counter(static_cast<double>(v.paints - paintsBefore), per);
}

void FullRepaint(benchmark::State& state) {
  View& v = TheView();
  int64_t painted = v.paintedPixels, paints = v.paints;
  for (auto _ : state) {
    // A null rectangle means the whole client area, and FALSE asks for no background erase.
    InvalidateRect(v.view, nullptr, FALSE);
    // UpdateWindow sends WM_PAINT straight to the window procedure, so the paint is finished on
    // return and falls inside the timed pass.
    UpdateWindow(v.view);
  }
  Report(state, painted, paints);
  state.SetBytesProcessed(state.iterations() * int64_t{kViewWidth} * kViewHeight * kDeviceBytes);
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond);

void MemcpyOfView(benchmark::State& state) {
  size_t bytes = size_t{kViewWidth} * kViewHeight * kDeviceBytes;
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(MemcpyOfView)->Unit(benchmark::kMicrosecond);

// One step of 16 rows, turning back at either end of the picture so every step really scrolls.
void ScrollStep(View& v, int* direction) {
  int limit = kPictureHeight - kViewHeight;
  // The highest position reached is 896: from there a step down would give 912, beyond the limit
  // of 900, so the direction turns and the next position is 880. At 0 a step up would give -16 and
  // turns it again.
  if (v.scrollY + *direction * kStep < 0 || v.scrollY + *direction * kStep > limit)
    *direction = -*direction;
  v.scrollY += *direction * kStep;
  // Moving down the picture shifts the pixels up, hence the opposite sign. The strip this uncovers
  // becomes invalid and is painted later with the scrollY set above, so the two must change
  // together.
  ScrollWindow(v.view, 0, -*direction * kStep, nullptr, nullptr);
}

void ScrollAndUpdate(benchmark::State& state) {
  View& v = TheView();
  // Starts from the top with a complete paint, so the pixels that get scrolled match scrollY. The
  // counters are read after it and leave this paint out.
  v.scrollY = 0;
  InvalidateRect(v.view, nullptr, FALSE);
  UpdateWindow(v.view);
  int direction = 1;
  int64_t painted = v.paintedPixels, paints = v.paints;
  for (auto _ : state) {
    ScrollStep(v, &direction);
    UpdateWindow(v.view);
  }
  Report(state, painted, paints);
  // Counts the whole view, since each step moves 684 rows and paints the other 16.
  state.SetBytesProcessed(state.iterations() * int64_t{kViewWidth} * kViewHeight * kDeviceBytes);
}
BENCHMARK(ScrollAndUpdate)->Unit(benchmark::kMicrosecond);

// The scroll's own share: the pixels move, and the uncovered strip is dropped unpainted.
void ScrollWithoutPaint(benchmark::State& state) {
  View& v = TheView();
  v.scrollY = 0;
  int direction = 1;
  for (auto _ : state) {
    ScrollStep(v, &direction);
    // Empties the update region, so no WM_PAINT follows and the strips do not build up from one
    // pass to the next.
    ValidateRect(v.view, nullptr);
  }
  // Only the 684 rows that move are counted, 2736000 bytes a step, the same amount
  // MemcpyOfScrolledRows copies.
  state.SetBytesProcessed(state.iterations() * int64_t{kViewWidth} * (kViewHeight - kStep) *
                          kDeviceBytes);
}
BENCHMARK(ScrollWithoutPaint)->Unit(benchmark::kMicrosecond);

void MemcpyOfScrolledRows(benchmark::State& state) {
  size_t bytes = size_t{kViewWidth} * (kViewHeight - kStep) * kDeviceBytes;
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(MemcpyOfScrolledRows)->Unit(benchmark::kMicrosecond);

void StripRepaint(benchmark::State& state) {
  View& v = TheView();
  // The bottom 16 rows, 684 to 699, the same strip that a scroll step down the picture uncovers.
  // The right and bottom edges of a RECT are exclusive.
  RECT strip{0, kViewHeight - kStep, kViewWidth, kViewHeight};
  int64_t painted = v.paintedPixels, paints = v.paints;
  for (auto _ : state) {
    InvalidateRect(v.view, &strip, FALSE);
    UpdateWindow(v.view);
  }
  Report(state, painted, paints);
  state.SetBytesProcessed(state.iterations() * int64_t{kViewWidth} * kStep * kDeviceBytes);
}
BENCHMARK(StripRepaint)->Unit(benchmark::kMicrosecond);

void MemcpyOfStrip(benchmark::State& state) {
  size_t bytes = size_t{kViewWidth} * kStep * kDeviceBytes;
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(MemcpyOfStrip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Before the first window: the virtual screen, at a known depth, and no host to wait for.
  setenv("TAVIRO_DRIVER", "headless", 1);
  setenv("TAVIRO_DISPLAY_BITS", "32", 1);
  benchmark::Initialize(&argc, argv);
  // Initialize has taken out the flags it knows, so anything left is a mistyped option and ends
  // the run before a window is made.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!MakeView()) {
    std::fprintf(stderr, "paint_bench: could not make the view window\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  View& v = TheView();
  // Undoes MakeView: the bitmap leaves the DC before either is deleted, and destroying the frame
  // destroys the child view with it.
  SelectObject(v.memory, v.previous);
  DeleteDC(v.memory);
  DeleteObject(v.bitmap);
  DestroyWindow(v.top);
  return 0;
}
