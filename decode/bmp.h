// Reader of Windows and OS/2 bitmap files without compression.
#pragma once

#include "decode/load_context.h"
#include "decode/picture.h"

#include <cstdio>

// 1 when the file begins with "BM", else 0. Seeks to offset 0 first.
int ProbeBmp(FILE* file);
// Reads the bitmap file from offset 0 of the stream into picture: 0, or a negative load result.
int LoadBmp(Picture* picture, FILE* file, LoadContext* context);
// Reads height rows of the picture's stored depth from the current position, bottom row first
// (top row first when topDown): 0, -7 when a row cannot be read in full (the rows before it
// are kept, the rest stay 0), or -10 when the context's stop flag is seen before a row.
int ReadBmpRows(Picture* picture, FILE* file, bool topDown, const LoadContext* context);
// The same for 16-bit (5-5-5, top bit ignored) and 32-bit (blue, green, red, ignored byte)
// file rows, widened into the 24-bit picture: 0, -7 for a short row, -1 without a row buffer,
// -10 when stopped.
int ReadBmpTrueColourRows(Picture* picture, FILE* file, int fileBits, bool topDown,
                          const LoadContext* context);
