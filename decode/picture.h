// One decoded picture in the layout the display takes: rows like a device-independent bitmap
// (bottom row first, padded to 4 bytes, 1, 4, 8 or 24 bits) and a blue, green, red palette.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <cstdio>

struct Picture {
  char name[260];
  uint32_t bitsPerPixel;
  uint32_t sourceBits;
  uint32_t planeRowBytes;
  uint32_t rowBytes;
  int32_t width;
  int32_t height;
  uint32_t pixelWidthMicrons;
  uint32_t pixelHeightMicrons;
  uint32_t imageSize;
  uint32_t fillColumn;
  uint32_t fillRow;
  int32_t interlaced;
  uint8_t* pixels;
  uint8_t* palette;  // 2^bitsPerPixel triples of blue, green, red; none at 24 bits
  HBITMAP bitmap;
  HPALETTE logicalPalette;
  COLORREF backgroundColour;
  int32_t scrollX;
  int32_t scrollY;
  int32_t coloursUsed;
  int32_t noPicture;
  int32_t loadResult;
};

// Result codes of the readers and of LoadPictureFile.
enum : int {
  kLoadOk = 0,
  kLoadNoMemory = -1,
  kLoadTooWide = -2,  // a short header record
  kLoadCannotOpen = -3,
  kLoadDamaged = -4,
  kLoadShortRead = -7,
  kLoadRejected = -8,  // the probe refused the content, or the JPEG library reported an error
  kLoadUnsupported = -9,
  kLoadStopped = -10,  // the caller's stop flag was seen
};

// The most pixels a picture may have: a larger pixel block could never become a display bitmap,
// so a header that declares one is refused before anything is allocated for it. The fuzz build
// sets a lower limit, so that its runs are spent on decoding rather than on zeroing blocks.
#ifndef TAVIRO_MAX_PICTURE_PIXELS
#define TAVIRO_MAX_PICTURE_PIXELS (int64_t{1} << 27)
#endif
constexpr int64_t kMaxPicturePixels = TAVIRO_MAX_PICTURE_PIXELS;

struct LoadContext;

// kLoadOk, or kLoadNoMemory (and context->tooLarge set, context may be null) when a picture of
// width x height has more than kMaxPicturePixels. Sizes below 1 pass: what is sized from them is
// refused elsewhere.
int CheckDeclaredSize(int64_t width, int64_t height, LoadContext* context);

// Bytes of the stream from offset 0 to its end, the position left where it was; -1 when the
// stream cannot tell.
int64_t StreamSize(FILE* file);

// Pictures of a pixel block up to this size are read whatever their file holds: they cost
// little, and the rows the file has are shown.
constexpr uint64_t kSmallPictureBytes = uint64_t{1} << 20;

// kLoadOk, or kLoadDamaged (with the reason in context) when a picture of width x height at
// bits per pixel is larger than kSmallPictureBytes and its file holds fewer than leastBytes
// for its pixel data: `available` bytes (negative: unknown, never refused). Readers pass the
// least their format can encode the declared picture in, so that a few bytes cannot make
// them allocate a large block.
int CheckFileCanHold(LoadContext* context, int64_t width, int64_t height, int bits,
                     int64_t available, uint64_t leastBytes);

// Row numbers y count from the top of the picture (0 = top row).
int AllocatePicture(Picture* picture, int bits, int width, int height);
// The depth (1, 4, 8 or 24 for a requested 1 or more), name, sizes, row length and imageSize that
// AllocatePicture gives a record, without its blocks. kLoadNoMemory, and a record of no rows, for
// a size AllocatePicture refuses.
int SetPictureLayout(Picture* picture, int bits, int width, int height);
// The grey entries, white to black, that a palette of 2^bits entries starts with.
void SetStartPalette(uint8_t* palette, uint32_t bits);
void FreePicture(Picture* picture);
void CopyPalette(const uint8_t* source, uint8_t* destination, int count, int asStored);
void PutPictureRow(const uint8_t* source, Picture* picture, int y);
void GetPictureRow(const Picture* picture, int y, uint8_t* destination);
void PutStoredRow(const uint8_t* source, Picture* picture, int i);
void PutPlanarRow(Picture* picture, int y, const uint8_t* source, int planeSpacing, int planeCount);
void PutChannelRow(const uint8_t* source, Picture* picture, int y, int channel, int step);
