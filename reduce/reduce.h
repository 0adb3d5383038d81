// Median-cut colour reduction of a picture to a palette picture of 1, 4 or 8 bits.
#pragma once

#include "decode/picture.h"

#include <cstddef>
#include <cstdint>

// Colours are counted at 5 bits per channel: keys 0 to 32766 (0x7FFF folds into 0x7FFE).
constexpr int kColourKeys = 32767;
constexpr int kMaxColourBoxes = 256;

struct ColourBox {
  uint16_t first;  // index in colourList of the box's first key
  uint16_t last;   // index of its last key
  uint32_t pixelCount;
  int32_t level;  // number of splits that led to the box
  uint8_t minBlue, maxBlue;
  uint8_t minGreen, maxGreen;
  uint8_t minRed, maxRed;
};

// The working state of one median cut, a record of the call: two reductions on two threads
// share nothing. colourList points at the keys that were counted only while SplitColourBoxes
// runs; the boxes stay for the caller to look at.
struct MedianCut {
  uint16_t* colourList;
  ColourBox boxes[kMaxColourBoxes];
  int splitAxis;  // 0 blue, 1 green, 2 red: the axis of the last split
};

// Every block of the reduction comes from here, so that tests can simulate a lack of memory.
// It defaults to std::malloc; blocks are released with std::free.
extern void* (*reduceAllocate)(size_t bytes);

// Key of a blue, green, red triple: blue's top 5 bits in bits 10-14, green's in 5-9, red's in 0-4.
uint16_t ColourKey(uint8_t blue, uint8_t green, uint8_t red);

// Fills target (allocated by the caller at the display's depth and the source's size) with
// the source reduced to at most 2^target->bitsPerPixel colours. The source is not changed. A
// source of no more colours than that keeps every colour exact; otherwise each palette entry is
// the mean of the real colours of the pixels mapped to it.
// 1 when the target holds the reduced picture; 0 when it could not be made (a target without
// pixels or palette, or no memory for the work tables), the target then as it was allocated.
int ReduceColours(Picture* source, Picture* target);

// Reduces a picture deeper than the display to displayBits, as every picture is after its load,
// in its own pixel block, which is then shrunk to the reduced size; a picture of that depth or
// less stays as it is. Palette and pixels are those ReduceColours makes into a fresh picture of
// that depth, and the record is such a fresh one: only the name, the depth read and the display
// objects (for the owner to replace or release) stay. False when the reduction cannot be made
// (no memory for its tables, no colours counted): the picture is then left as it was loaded.
bool ReduceToDisplay(Picture* picture, int displayBits);

// Adds the picture's pixels to the 32-bit counts of colourMap (kColourKeys entries), which stop
// at their largest value rather than wrap.
void CountColours(const Picture* picture, uint32_t* colourMap);

// Median cut over the counted keys, then BuildPaletteAndMap. Returns the palette entries made;
// 0 when nothing was counted or the key list could not be allocated, and in the latter case
// colourMap is cleared so that no count is ever taken for a palette index.
int SplitColourBoxes(MedianCut* cut, uint32_t* colourMap, uint8_t* palette, int wanted);

// Sets the six channel bounds of the box from its keys in colourList.
void MeasureColourBox(const uint16_t* colourList, ColourBox* box);

// Writes palette entries 0 to boxCount - 1 from the boxes' key averages and turns the counts of
// the keys in colourList into the indices of their nearest entries.
void BuildPaletteAndMap(const MedianCut& cut, uint32_t* colourMap, uint8_t* palette, int boxCount);

// Channel value of a on axis (0 blue, 1 green, 2 red) minus that of b.
int CompareOnAxis(uint16_t a, uint16_t b, int axis);
