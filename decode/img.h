// Reader of GEM raster images of 1 to 8 bit planes: pattern runs, bit strings, solid runs and
// vertical replication, with the palette of an XIMG header where the file carries one.
#pragma once

#include "decode/load_context.h"
#include "decode/picture.h"

#include <cstddef>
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
// The scan lines are read from the file a block at a time, and a long pattern is held in a block
// of its own, taken once for the picture rather than once a line.
struct ImgInput {
  FILE* file;
  size_t at;         // next byte of block
  size_t end;        // bytes in block
  bool ended;        // a read came to the end of the file
  uint8_t* pattern;  // patternLength bytes where they are more than fit in shortPattern
  uint8_t shortPattern[16];
  uint8_t block[32768];
};
// Starts reading scan lines at the file's current position, for patterns of patternLength
// bytes: false when a long pattern's block cannot be had. CloseImgInput frees it.
bool OpenImgInput(ImgInput* input, FILE* file, int patternLength);
void CloseImgInput(ImgInput* input);
// The next byte of the input, or EOF at the end of the file.
int ReadImgByte(ImgInput* input);
// Decodes one scan line of planes x ((lineWidth + 7) / 8) bytes into buffer, which holds at
// least that many; nothing beyond them is written. Returns how many rows the line fills (1
// without a replication record, 0 when the file has ended before the line) and sets error to 0
// or to -4 for a bad replication record.
int DecodeImgLine(uint8_t* buffer, const ImgHeader& header, ImgInput* input, int* error);
