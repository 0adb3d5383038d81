// The logical palette of a picture and the colour table of its display bitmap.
#pragma once

#include "platform/win32.h"

#include <cstdint>

// Fills count colour-table entries from the blue, green, red triples and returns a logical
// palette of the same colours; none when triples is none.
HPALETTE CreatePicturePalette(const uint8_t* triples, RGBQUAD* colourTable, int count);
