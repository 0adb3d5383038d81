// PCX files made from the fields of their header and the line data as stored, and the run-length
// encoding of lines.
#pragma once

#include "tests/support/bytes.h"

#include <array>

struct PcxFile {
  uint8_t version = 5;
  uint8_t bits = 1;
  uint8_t planes = 1;
  uint16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  uint16_t bytesPerLine = 2;
  std::vector<std::array<uint8_t, 3>> headerPalette;  // red, green, blue; up to 16 entries
  Bytes data;                                         // encoded lines
  Bytes trailer;  // after the data, e.g. 0x0C and a 768-byte palette
};

// The 128-byte header, the data and the trailer.
Bytes BuildPcx(const PcxFile& file);

// Run-length encodes raw line bytes the way writers do: repeats, and bytes of 0xC0 and above,
// become runs of at most 63.
Bytes EncodePcxLine(const Bytes& raw);
