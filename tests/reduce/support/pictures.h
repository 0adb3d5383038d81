// Small pictures made by the reduction tests, and a way to make the reduction run out of memory.
#pragma once

#include "decode/picture.h"

#include <cstddef>
#include <cstdint>

// A Picture that is allocated on construction and released on every path.
struct OwnedPicture {
  Picture picture{};
  OwnedPicture(int bits, int width, int height);
  ~OwnedPicture();
  OwnedPicture(const OwnedPicture&) = delete;
  OwnedPicture& operator=(const OwnedPicture&) = delete;
  Picture* operator->() { return &picture; }
  Picture* get() { return &picture; }
};

struct Bgr {
  uint8_t blue, green, red;
  bool operator==(const Bgr&) const = default;
};

void SetTrueColour(Picture* picture, int x, int y, Bgr colour);
Bgr TrueColourAt(const Picture* picture, int x, int y);
void SetIndex(Picture* picture, int x, int y, uint8_t index);
uint8_t IndexAt(const Picture* picture, int x, int y);
Bgr PaletteEntry(const Picture* picture, int index);

// Reduces source into a fresh picture of the given depth, as the viewer's callers do.
void ReduceInto(Picture* source, OwnedPicture& target);

// While alive, the reduction's allocation number failOn (1 = first) and all after it fail.
struct FailingAllocations {
  explicit FailingAllocations(int failOn);
  ~FailingAllocations();
};
