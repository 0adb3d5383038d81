/*
 * Builds test input with chosen headers: a real JPEG has its declared size overwritten, and a
 * bitmap layout is filled in and then handed to a callback to alter.
 */
#include "tests/decode/support/declared.h"

Bytes JpegDeclaring(const TempDir& dir, unsigned width, unsigned height, bool progressive) {
  std::string file = dir.Join("made.jpg");
  std::string options = progressive ? "-interlace Plane " : "";
  if (RunCommand("convert -size 16x16 plasma: " + options + ShellQuote(file) + " 2>/dev/null") !=
      0) {
    return {};
  }
  Bytes b = ReadBytes(file);
  for (size_t i = 0; i + 9 < b.size(); ++i) {
    // FFC0 opens a baseline frame header, FFC2 a progressive one; marker, length and precision
    // take five bytes, so height starts at i + 5.
    if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) {
      b[i + 5] = static_cast<uint8_t>(height >> 8);
      b[i + 6] = static_cast<uint8_t>(height);
      b[i + 7] = static_cast<uint8_t>(width >> 8);
      b[i + 8] = static_cast<uint8_t>(width);
      return b;
    }
  }
  return {};
}

BmpLayout SmallBmp(void (*change)(BmpLayout*)) {
  BmpLayout layout;
  layout.width = 2;
  layout.height = 2;
  layout.pixels = Bytes(16, 7);
  change(&layout);
  return layout;
}
