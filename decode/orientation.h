// Photos stored on their side: the orientation a camera records (EXIF tag 0x0112, and TIFF's
// Orientation tag of the same meaning) and the turn that shows the picture upright.
#pragma once

#include "decode/picture.h"

#include <cstddef>
#include <cstdint>

// The orientation 1..8 that an EXIF block records, or 1 when it records none or cannot be read.
// The block is the TIFF structure (starting "II*\0" or "MM\0*"), optionally led by "Exif\0\0" as
// a JPEG APP1 segment and some WebP files have it. Every offset is checked against size.
int ReadExifOrientation(const uint8_t* data, size_t size);

// Turns the picture from its stored orientation (1..8: 1 as stored, 2 mirrored, 3 half a turn,
// 4 upside down mirrored, 5 transposed, 6 stored a quarter turn anticlockwise, 7 transversed,
// 8 stored a quarter turn clockwise) to upright, at any depth. kLoadOk, or kLoadNoMemory when the
// turned block cannot be had: the picture then stays as it was stored. Values outside 2..8 leave
// the picture as it is.
int TurnPictureUpright(Picture* picture, int orientation);
