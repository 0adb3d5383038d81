// Helpers for checking a reader against the reference tools: source pictures for the tools to
// convert, the command that decodes a file with ImageMagick, and a pixel-by-pixel comparison.
#pragma once

#include "decode/picture.h"
#include "tests/decode/support/files.h"

#include <cstdint>
#include <string>

// How a source picture's pixels are chosen. Above 256 colours every pixel is random; otherwise
// pixel x, y takes entry ((x / run) * xStep + y * yStep) % colours of a table of random colours.
struct SourcePattern {
  uint32_t seed;  // start of the pseudo-random sequence
  int xStep;
  int yStep;
  int run = 1;                       // pixels side by side that share an entry
  bool twoAreBlackAndWhite = false;  // with two colours, entry 0 is black and entry 1 white
};

// Writes a binary PPM of the given size following the pattern.
bool WriteSource(const std::string& path, int width, int height, int colours,
                 const SourcePattern& pattern);

// The shell command with which ImageMagick decodes a file into an 8-bit PPM.
std::string ImageMagickToPpm(const std::string& file, const std::string& ppm);

// Every pixel's colour of the picture against the reference; the number of pixels that differ,
// and in `first` a description of the first of them.
int Mismatches(const Picture& picture, const RgbImage& reference, std::string* first);
