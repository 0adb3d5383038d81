// Pillow's decode of a picture as red, green, blue and alpha, and the comparison of a loaded
// picture with it laid over the same backdrop the load used.
#pragma once

#include "decode/picture.h"
#include "tests/decode/support/files.h"

#include <string>

struct RgbaImage {
  int width = 0;
  int height = 0;
  Bytes rgba;  // four bytes a pixel, top row first
};

// Pillow's decode of the file's first picture; with upright, turned by its EXIF orientation
// first. False when Pillow could not decode it.
bool PillowRgba(const std::string& file, bool upright, RgbaImage* image);

// ImageMagick's decode of the same, turned with -auto-orient when upright.
bool ImageMagickRgba(const std::string& file, bool upright, RgbaImage* image);

// Pixels of the picture whose colour differs by more than tolerance in any channel from the
// reference laid over the background colour (or the grey checkerboard); `first` describes the
// first of them.
int BackdropMismatches(const Picture& picture, const RgbaImage& reference, COLORREF background,
                       bool checkerboard, int tolerance, std::string* first);
