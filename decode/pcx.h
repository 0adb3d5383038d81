// Reader of run-length encoded PCX files: bit planes of 2 to 256 colours, packed pixels of 4 or
// 16 colours, 256 colours with the palette at the end of the file, and true colour in planes.
#pragma once

#include "decode/load_context.h"
#include "decode/picture.h"

#include <cstdint>
#include <cstdio>

// The fields of the 128-byte file header that the reader uses, 16-bit values unsigned.
struct PcxHeader {
  uint8_t manufacturer;
  uint8_t version;
  uint8_t encoding;
  uint8_t bitsPerPlane;  // bits per pixel in each plane
  uint16_t xmin;
  uint16_t ymin;
  uint16_t xmax;
  uint16_t ymax;
  uint8_t palette[48];  // 16 entries of red, green, blue
  uint8_t planes;
  uint16_t bytesPerLine;  // of each plane
};

// The encoded lines are read from the file a block at a time.
struct PcxInput {
  FILE* file;
  size_t at;   // next byte of block
  size_t end;  // bytes in block
  uint8_t block[32768];
};

// 1 when the file begins with 0x0A and a version of 2 or more, else 0. Seeks to offset 0 first.
int ProbePcx(FILE* file);
// Reads the PCX file from offset 0 of the stream into picture: 0, or a negative load result.
int LoadPcx(Picture* picture, FILE* file, LoadContext* context);
// Starts reading encoded lines at the file's current position.
void OpenPcxInput(PcxInput* input, FILE* file);
// The next byte of the input, or EOF at the end of the file.
int ReadPcxByte(PcxInput* input);
// Bytes after a line of planes that DecodePcxLine may write over when given them: its wide stores
// then reach the line's end at full speed.
constexpr size_t kPcxLineSlack = 144;
// Decodes the picture's height lines from the input into its rows, using buffer, which holds at
// least planes x bytesPerLine + kPcxLineSlack bytes, and unpacked, which holds at least width
// bytes. A file that ends early fills the lines from there on with 0xFF. kLoadOk, kLoadShortRead
// for a file that ends early, kLoadStopped when the context's stop flag is seen before a line.
int DecodePcxRows(PcxInput* input, const PcxHeader& header, Picture* picture, uint8_t* buffer,
                  uint8_t* unpacked, const LoadContext* context);
// Decodes one encoded line of planes x bytesPerLine bytes into buffer. A run that reaches past
// the line is cut at its end; nothing beyond the line is written but up to slack bytes after it
// (which then hold nothing of use). False when the file ended before the line did (the rest of
// the line is 0xFF).
bool DecodePcxLine(uint8_t* buffer, PcxInput* input, int bytesPerLine, int planes,
                   size_t slack = 0);
