// Reader of GEM raster images of 1 to 8 bit planes: pattern runs, bit strings, solid runs and
// vertical replication, with the palette of an XIMG header where the file carries one.
#pragma once

#include "decode/load_context.h"
#include "decode/picture.h"

#include <cstdint>
#include <cstdio>

// The eight big-endian words that begin every file.
struct ImgHeader {
  uint16_t version;
  uint16_t headerLength;  // in 16-bit words; the scan lines begin at byte 2 x headerLength
  uint16_t planes;
  uint16_t patternLength;  // bytes of a pattern run's pattern
  uint16_t pixelWidth;     // micrometres
  uint16_t pixelHeight;    // micrometres
  uint16_t lineWidth;      // pixels
  uint16_t lineCount;
};

// 1 when the file begins with the bytes 0x00 0x01, else 0. Seeks to offset 0 first.
int ProbeImg(FILE* file);
// Reads the GEM image from offset 0 of the stream into picture: 0, or a negative load result.
int LoadImg(Picture* picture, FILE* file, LoadContext* context);
// Decodes the scan lines from the current position into the picture's rows: 0, -4 for a bad
// replication record, -1 when a line or pattern buffer cannot be had, -7 when the file ends
// before the last row (the rows it does not reach stay blank), -10 when the context's stop flag
// is seen before a line.
int DecodeImgRows(FILE* file, const ImgHeader& header, Picture* picture,
                  const LoadContext* context);
// Decodes one scan line of planes x ((lineWidth + 7) / 8) bytes into buffer, which holds at
// least that many; nothing beyond them is written. Returns how many rows the line fills (1
// without a replication record, 0 when the file has ended before the line) and sets error to 0,
// to -4 for a bad replication record or to -1 when a long pattern cannot be held.
int DecodeImgLine(uint8_t* buffer, const ImgHeader& header, FILE* file, int* error);
