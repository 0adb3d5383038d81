// Turning a loaded picture upright by the orientation its file records.
#pragma once

#include "decode/picture.h"

// Turns the picture from the stored orientation (1..8, EXIF/TIFF meaning) to upright: kLoadOk,
// or kLoadNoMemory with the picture left as it was.
int TurnPictureUpright(Picture* picture, int orientation);
