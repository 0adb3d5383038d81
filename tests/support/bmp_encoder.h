// Bitmap files made byte by byte from the fields of their headers, so that a test can write the
// cases no picture tool writes (odd header sizes, planes, offsets, cut files).
#pragma once

#include "tests/support/bytes.h"

#include <array>
#include <cstddef>

struct BmpLayout {
  uint32_t headerSize = 40;  // 12 makes the OS/2 header; other sizes the Windows one, padded
  int32_t width = 1;
  int32_t height = 1;
  uint16_t planes = 1;
  uint16_t bits = 24;
  uint32_t compression = 0;
  std::vector<std::array<uint8_t, 3>> colours;  // blue, green, red
  Bytes pixels;                                 // the pixel data as stored, bottom row first
  int64_t pixelOffset = -1;                     // -1: right after the colour table
};

// The file's bytes: file header, header, colour table (3- or 4-byte entries), pixel data.
Bytes BuildBmp(const BmpLayout& layout);

// File row length of a bitmap row.
size_t BmpRowBytes(int width, int bits);
