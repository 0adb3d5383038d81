// Files whose headers declare what a test wants: a small JPEG with another size in its frame
// header, and a small bitmap changed as a test says.
#pragma once

#include "tests/decode/support/files.h"
#include "tests/support/bmp_encoder.h"

// A 16 x 16 JPEG made by ImageMagick (progressive or baseline) whose frame header declares
// width x height; empty when it could not be made.
Bytes JpegDeclaring(const TempDir& dir, unsigned width, unsigned height, bool progressive);

// A 2 x 2 bitmap of 24 bits (16 bytes of pixels), then changed.
BmpLayout SmallBmp(void (*change)(BmpLayout*));
