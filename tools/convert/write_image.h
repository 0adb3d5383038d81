// Writing a decoded picture as an image file.
#pragma once

#include "decode/picture.h"

// Writes the picture by the name's ending (case ignored): ".png" 8-bit red, green, blue PNG,
// ".ppm" binary PPM (P6), ".pnm" the smallest binary netpbm kind that holds it exactly (PBM,
// PGM or PPM). Returns 0, or -1 with a message on stderr. The file is written under a
// temporary name and renamed, so a failure leaves no partial file.
int WriteImageFile(const Picture* picture, const char* path);

// Whether WriteImageFile knows the kind of file the name asks for (".png", ".ppm", ".pnm").
bool ImageFileNameKnown(const char* path);
