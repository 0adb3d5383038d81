/*
 * Blends pixels with alpha into opaque ones, in integer arithmetic rounded to nearest.
 * CompositeRow asks BackdropColour for what lies beneath, then mixes each channel by the row's
 * alpha kind; CompositeOverColour does the straight mix for a single colour. No state is kept
 * between calls.
 */
#include "decode/composite.h"

namespace {

uint8_t Over(unsigned colour, unsigned alpha, unsigned under) {
  return static_cast<uint8_t>((colour * alpha + under * (255 - alpha) + 127) / 255);
}

// A premultiplied colour already carries its share; values above alpha (damaged files) are
// held to 255.
uint8_t OverPremultiplied(unsigned colour, unsigned alpha, unsigned under) {
  // Colour 200 with alpha 100 over 255 gives 200 + 155 = 355, which would wrap in a byte without
  // the limit below.
  unsigned value = colour + (under * (255 - alpha) + 127) / 255;
  return static_cast<uint8_t>(value > 255 ? 255 : value);
}

}  // namespace

void BackdropColour(const Backdrop& backdrop, int x, int y, uint8_t rgb[3]) {
  if (backdrop.checkerboard) {
    // Pixel (8, 0) gives 1 + 0, odd and dark; (8, 8) gives 2, light again.
    bool light = ((x / kCheckerSize) + (y / kCheckerSize)) % 2 == 0;
    rgb[0] = rgb[1] = rgb[2] = light ? kCheckerLight : kCheckerDark;
    return;
  }
  rgb[0] = GetRValue(backdrop.background);
  rgb[1] = GetGValue(backdrop.background);
  rgb[2] = GetBValue(backdrop.background);
}

void CompositeRow(const uint8_t* pixels, const int order[4], AlphaKind kind, int width, int y,
                  const Backdrop& backdrop, uint8_t* blueGreenRed) {
  uint8_t under[3];
  BackdropColour(backdrop, 0, y, under);
  for (int x = 0; x < width; ++x, pixels += 4, blueGreenRed += 3) {
    // Within a row the backdrop changes only at square edges, so a plain colour needs just the
    // fetch above.
    if (backdrop.checkerboard && x % kCheckerSize == 0) BackdropColour(backdrop, x, y, under);
    unsigned alpha = pixels[order[3]];
    for (int c = 0; c < 3; ++c) {
      unsigned colour = pixels[order[c]];
      uint8_t value;
      // Both formulas would return colour unchanged here, so the divisions are skipped.
      if (alpha == 255) {
        value = static_cast<uint8_t>(colour);
      } else if (kind == AlphaKind::kStraight) {
        value = Over(colour, alpha, under[c]);
      } else {
        value = OverPremultiplied(colour, alpha, under[c]);
      }
      // c runs red, green, blue, while the output is stored blue first.
      blueGreenRed[2 - c] = value;
    }
  }
}

void CompositeOverColour(const uint8_t rgb[3], uint8_t alpha, COLORREF background, uint8_t out[3]) {
  uint8_t under[3] = {GetRValue(background), GetGValue(background), GetBValue(background)};
  for (int c = 0; c < 3; ++c) out[c] = Over(rgb[c], alpha, under[c]);
}
