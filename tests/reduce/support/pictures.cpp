/*
 * Gives the reduction tests pictures they can fill and read pixel by pixel, and a way to make its
 * allocations fail. Pixel access goes through Row, which counts y from the top although rows are
 * stored bottom up. The failure switch is a global allocator pointer with a shared countdown, so
 * it affects every user of that pointer while armed.
 */
#include "tests/reduce/support/pictures.h"

#include "reduce/reduce.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

int allocationsLeft = 0;

void* FailingAllocate(size_t bytes) {
  if (allocationsLeft <= 0) return nullptr;
  --allocationsLeft;
  return std::malloc(bytes);
}

uint8_t* Row(const Picture* picture, int y) {
  // Row 0 is the last one stored. Widening before the multiplication keeps large offsets out of
  // int.
  return picture->pixels + static_cast<size_t>(picture->height - 1 - y) * picture->rowBytes;
}

}  // namespace

OwnedPicture::OwnedPicture(int bits, int width, int height) {
  EXPECT_EQ(AllocatePicture(&picture, bits, width, height), 0);
}

OwnedPicture::~OwnedPicture() {
  FreePicture(&picture);
}

void SetTrueColour(Picture* picture, int x, int y, Bgr colour) {
  uint8_t* pixel = Row(picture, y) + x * 3;
  pixel[0] = colour.blue;
  pixel[1] = colour.green;
  pixel[2] = colour.red;
}

Bgr TrueColourAt(const Picture* picture, int x, int y) {
  const uint8_t* pixel = Row(picture, y) + x * 3;
  return {pixel[0], pixel[1], pixel[2]};
}

void SetIndex(Picture* picture, int x, int y, uint8_t index) {
  uint8_t* row = Row(picture, y);
  switch (picture->bitsPerPixel) {
    case 1:
      row[x / 8] =
          static_cast<uint8_t>((row[x / 8] & ~(0x80 >> (x % 8))) | ((index & 1) << (7 - x % 8)));
      break;
    case 4:
      if (x % 2 == 0) {
        row[x / 2] = static_cast<uint8_t>((row[x / 2] & 0x0F) | (index << 4));
      } else {
        row[x / 2] = static_cast<uint8_t>((row[x / 2] & 0xF0) | (index & 0x0F));
      }
      break;
    default:
      row[x] = index;
      break;
  }
}

uint8_t IndexAt(const Picture* picture, int x, int y) {
  const uint8_t* row = Row(picture, y);
  switch (picture->bitsPerPixel) {
    case 1:
      return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
      return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
    default:
      return row[x];
  }
}

Bgr PaletteEntry(const Picture* picture, int index) {
  const uint8_t* entry = picture->palette + index * 3;
  return {entry[0], entry[1], entry[2]};
}

void ReduceInto(Picture* source, OwnedPicture& target) {
  ReduceColours(source, target.get());
}

FailingAllocations::FailingAllocations(int failOn) {
  // With failOn 2 one request succeeds; the second and all later ones fail.
  allocationsLeft = failOn - 1;
  reduceAllocate = FailingAllocate;
}

FailingAllocations::~FailingAllocations() {
  // Restores malloc, not the previous value, so these objects must not be nested.
  reduceAllocate = std::malloc;
}
