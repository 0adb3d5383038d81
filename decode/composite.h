// Transparent pixels made opaque when a picture is loaded: laid over the view's background
// colour, or over a grey checkerboard, so that what is shown and reduced has no alpha.
#pragma once

#include "platform/win32.h"

#include <cstdint>

// What a load lays transparent pixels over.
struct Backdrop {
  COLORREF background;  // the colour, when checkerboard is 0
  int checkerboard;     // nonzero: squares of kCheckerSize pixels in two greys
};

constexpr int kCheckerSize = 8;
constexpr uint8_t kCheckerLight = 0xCC;
constexpr uint8_t kCheckerDark = 0x99;

// The backdrop's red, green and blue at pixel x, y (0 = top row).
void BackdropColour(const Backdrop& backdrop, int x, int y, uint8_t rgb[3]);

// Alpha of each pixel as the file has it: straight (colours as they are) or premultiplied
// (colours already scaled by their alpha).
enum class AlphaKind { kStraight, kPremultiplied };

// One row of width pixels, each four bytes in the order the offsets give (red, green, blue and
// alpha at order[0..3]), laid over the backdrop into blue, green, red triples for row y.
void CompositeRow(const uint8_t* pixels, const int order[4], AlphaKind kind, int width, int y,
                  const Backdrop& backdrop, uint8_t* blueGreenRed);

// One colour of alpha a laid over the plain background colour, as red, green, blue.
void CompositeOverColour(const uint8_t rgb[3], uint8_t alpha, COLORREF background, uint8_t out[3]);
