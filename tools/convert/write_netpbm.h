// Writing a decoded picture as a binary netpbm file: PBM (P4), PGM (P5) or PPM (P6).
#pragma once

#include "decode/picture.h"

#include <cstdint>
#include <cstdio>

enum class NetpbmKind { kBitmap, kGrey, kColour };

// The smallest kind that holds the picture exactly: a bitmap when every colour is black or
// white, grey when every colour is grey, colour otherwise. The colours are the palette's
// entries, or at 24 bits the pixels (read up to the first row that is not grey).
NetpbmKind SmallestNetpbmKind(const Picture* picture);

// Writes the header and the rows, top row first; a bitmap or grey kind only for a picture that
// SmallestNetpbmKind gives it to. False when a write fails.
bool WriteNetpbm(const Picture* picture, NetpbmKind kind, FILE* file);

// One row of the picture (y = 0 at the top) as red, green, blue bytes: width * 3 of them.
// indices takes width * 3 bytes of scratch.
void RgbRow(const Picture* picture, int y, uint8_t* indices, uint8_t* rgb);
