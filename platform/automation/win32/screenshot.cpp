// The screen as a PNG file: the screen DC copied into a 32-bit DIB, written whole or not at all.
#include "platform/automation/win32/runner.h"

#include "platform/automation/png_writer.h"
#include "platform/kernel/file_move.h"

#include <cstdio>
#include <cstring>

namespace taviro::automation::win32 {

namespace {

// Copies the primary screen into pixels, one value per pixel, row by row from the top. On false
// the pixels stay as they were, though width and height may already be set.
bool CaptureScreen(std::vector<uint32_t>* pixels, int* width, int* height) {
  *width = GetSystemMetrics(SM_CXSCREEN);
  *height = GetSystemMetrics(SM_CYSCREEN);
  if (*width <= 0 || *height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info;
  std::memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = *width;
  // A negative height makes the DIB top-down. A positive one would put the bottom row first, and
  // the plain copy below would give an upside-down picture.
  info.bmiHeader.biHeight = -*height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Failures from here on only clear ok, so the clean-up at the end runs on every path.
  bool ok = memory != nullptr && bitmap != nullptr && bits != nullptr;
  if (ok) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    ok = BitBlt(memory, 0, 0, *width, *height, screen, 0, 0, SRCCOPY) != FALSE;
    // GDI may batch drawing calls, so the blit has to be flushed before the bits are read directly
    // through memory.
    GdiFlush();
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, old);
    if (ok) {
      // A 32-bit DIB holds each pixel as 0x00RRGGBB.
      const auto* begin = static_cast<const uint32_t*>(bits);
      // Rows of 32-bit pixels need no padding, so the bits are one unbroken run: 1920 by 1080
      // gives 2073600 values.
      pixels->assign(begin, begin + static_cast<size_t>(*width) * *height);
    }
  }
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return ok;
}

}  // namespace

bool WriteScreenshot(const char* path) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!CaptureScreen(&pixels, &width, &height)) return false;
  std::string temporary = std::string(path) + ".part";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool ok = WriteRgbPng(file, pixels.data(), width, height);
  // fclose stands first so that the file is closed even after a failed write. Its result counts
  // too, as buffered data may reach the disk only here.
  ok = std::fclose(file) == 0 && ok;
  if (!ok || !MoveFileReplacing(temporary.c_str(), path, true)) {
    DeleteFile(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace taviro::automation::win32
