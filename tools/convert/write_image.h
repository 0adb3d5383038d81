// Writing a decoded picture as a true-colour image file.
#pragma once

#include "decode/picture.h"

// Writes the picture as 8-bit red, green, blue: PNG when the name ends in ".png", binary PPM
// (P6) when it ends in ".ppm" (case ignored). Returns 0, or -1 with a message on stderr. The
// file is written under a temporary name and renamed, so a failure leaves no partial file.
int WriteImageFile(const Picture* picture, const char* path);

// Whether WriteImageFile knows the kind of file the name asks for (".png" or ".ppm").
bool ImageFileNameKnown(const char* path);
