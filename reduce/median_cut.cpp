// The median cut: boxes of colour keys split level by level, averaged into palette entries.
#include "reduce/reduce.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <cstring>

void* (*reduceAllocate)(size_t bytes) = std::malloc;

namespace {

// Channel values of a key on each axis: its 5-bit field times 8 (0 to 248).
inline int BlueValue(uint16_t key) {
  return ((key >> 10) & 0x1F) * 8;
}
inline int GreenValue(uint16_t key) {
  return ((key >> 5) & 0x1F) * 8;
}
inline int RedValue(uint16_t key) {
  return (key & 0x1F) * 8;
}

int AxisValue(uint16_t key, int axis) {
  switch (axis) {
    case 0:
      return BlueValue(key);
    case 1:
      return GreenValue(key);
    default:
      return RedValue(key);
  }
}

// The unsplit box with the fewest splits behind it (lowest index on ties), or -1.
int ChooseBoxToSplit(const MedianCut& cut, int boxCount) {
  int chosen = -1;
  for (int i = 0; i < boxCount; ++i) {
    const ColourBox& box = cut.boxes[i];
    if (box.first == box.last || box.level >= 255) continue;
    if (chosen < 0 || box.level < cut.boxes[chosen].level) chosen = i;
  }
  return chosen;
}

// The channel of the largest range; red wins ties over green, green over blue.
int ChooseAxis(const ColourBox& box) {
  int blueRange = box.maxBlue - box.minBlue;
  int greenRange = box.maxGreen - box.minGreen;
  int redRange = box.maxRed - box.minRed;
  if (redRange >= greenRange && redRange >= blueRange) return 2;
  if (greenRange >= blueRange) return 1;
  return 0;
}

void SplitBox(MedianCut* cut, const uint32_t* colourMap, int chosen, int boxCount) {
  ColourBox box = cut->boxes[chosen];
  uint16_t* colourList = cut->colourList;
  int axis = cut->splitAxis;
  std::sort(colourList + box.first, colourList + box.last + 1,
            [axis](uint16_t a, uint16_t b) { return CompareOnAxis(a, b, axis) < 0; });

  // The key at which the sum reaches half stays in the lower part; the upper part keeps at
  // least one key.
  uint32_t half = box.pixelCount / 2;
  uint32_t sum = 0;
  int i = box.first;
  while (i <= box.last - 1 && sum < half) {
    sum += colourMap[colourList[i]];  // the box total bounds it: no overflow
    ++i;
  }

  ColourBox lower = box;
  lower.last = static_cast<uint16_t>(i - 1);
  lower.pixelCount = sum;
  lower.level = box.level + 1;
  MeasureColourBox(colourList, &lower);

  ColourBox upper = box;
  upper.first = static_cast<uint16_t>(i);
  upper.pixelCount = box.pixelCount - sum;
  upper.level = box.level + 1;
  MeasureColourBox(colourList, &upper);

  cut->boxes[chosen] = lower;
  cut->boxes[boxCount] = upper;
}

int NearestEntry(uint16_t key, const uint8_t* palette, int boxCount) {
  int blue = BlueValue(key), green = GreenValue(key), red = RedValue(key);
  float best = FLT_MAX;
  int bestIndex = 0;
  for (int i = 0; i < boxCount; ++i) {
    const uint8_t* entry = palette + i * 3;
    int db = blue - entry[0], dg = green - entry[1], dr = red - entry[2];
    float distance = static_cast<float>(db * db + dg * dg + dr * dr);
    if (distance < best) {
      best = distance;
      bestIndex = i;
      if (distance == 0.0f) break;
    }
  }
  return bestIndex;
}

}  // namespace

int CompareOnAxis(uint16_t a, uint16_t b, int axis) {
  return AxisValue(a, axis) - AxisValue(b, axis);
}

void MeasureColourBox(const uint16_t* colourList, ColourBox* box) {
  box->minBlue = box->minGreen = box->minRed = 255;
  box->maxBlue = box->maxGreen = box->maxRed = 0;
  for (int i = box->first; i <= box->last; ++i) {
    uint16_t key = colourList[i];
    uint8_t blue = static_cast<uint8_t>(BlueValue(key));
    uint8_t green = static_cast<uint8_t>(GreenValue(key));
    uint8_t red = static_cast<uint8_t>(RedValue(key));
    box->minBlue = std::min(box->minBlue, blue);
    box->maxBlue = std::max(box->maxBlue, blue);
    box->minGreen = std::min(box->minGreen, green);
    box->maxGreen = std::max(box->maxGreen, green);
    box->minRed = std::min(box->minRed, red);
    box->maxRed = std::max(box->maxRed, red);
  }
}

void BuildPaletteAndMap(const MedianCut& cut, uint32_t* colourMap, uint8_t* palette, int boxCount) {
  const uint16_t* colourList = cut.colourList;
  // Every entry is made before any count is overwritten by an index.
  for (int b = 0; b < boxCount; ++b) {
    const ColourBox& box = cut.boxes[b];
    float blueSum = 0.0f, greenSum = 0.0f, redSum = 0.0f;
    for (int i = box.first; i <= box.last; ++i) {
      uint16_t key = colourList[i];
      float count = static_cast<float>(colourMap[key]);
      blueSum += static_cast<float>(BlueValue(key)) * count;
      greenSum += static_cast<float>(GreenValue(key)) * count;
      redSum += static_cast<float>(RedValue(key)) * count;
    }
    // A box always holds at least one counted key, so pixelCount is never 0 here.
    float pixels = static_cast<float>(box.pixelCount == 0 ? 1 : box.pixelCount);
    uint8_t* entry = palette + b * 3;
    entry[0] = static_cast<uint8_t>(std::min(blueSum / pixels, 255.0f));
    entry[1] = static_cast<uint8_t>(std::min(greenSum / pixels, 255.0f));
    entry[2] = static_cast<uint8_t>(std::min(redSum / pixels, 255.0f));
  }
  for (int b = 0; b < boxCount; ++b) {
    const ColourBox& box = cut.boxes[b];
    for (int i = box.first; i <= box.last; ++i) {
      uint16_t key = colourList[i];
      colourMap[key] = static_cast<uint32_t>(NearestEntry(key, palette, boxCount));
    }
  }
}

int SplitColourBoxes(MedianCut* cut, uint32_t* colourMap, uint8_t* palette, int wanted) {
  uint16_t* colourList = static_cast<uint16_t*>(reduceAllocate(kColourKeys * sizeof(uint16_t)));
  if (colourList == nullptr) {
    // Without the list no palette is made; clear the counts so nobody maps pixels by them.
    std::memset(colourMap, 0, kColourKeys * sizeof(uint32_t));
    return 0;
  }
  int keyCount = 0;
  uint32_t total = 0;
  for (int key = 0; key < kColourKeys; ++key) {
    if (colourMap[key] == 0) continue;
    colourList[keyCount++] = static_cast<uint16_t>(key);
    total = colourMap[key] > UINT32_MAX - total ? UINT32_MAX : total + colourMap[key];
  }
  if (keyCount == 0) {  // no pixel at all: there is no first box
    std::free(colourList);
    return 0;
  }
  cut->colourList = colourList;
  ColourBox* colourBoxes = cut->boxes;

  wanted = std::clamp(wanted, 1, kMaxColourBoxes);
  colourBoxes[0] = ColourBox{};
  colourBoxes[0].first = 0;
  colourBoxes[0].last = static_cast<uint16_t>(keyCount - 1);
  colourBoxes[0].pixelCount = total;
  colourBoxes[0].level = 0;
  MeasureColourBox(colourList, &colourBoxes[0]);
  int boxCount = 1;

  while (boxCount < wanted) {
    int chosen = ChooseBoxToSplit(*cut, boxCount);
    if (chosen < 0) break;
    cut->splitAxis = ChooseAxis(colourBoxes[chosen]);
    SplitBox(cut, colourMap, chosen, boxCount);
    ++boxCount;
  }

  BuildPaletteAndMap(*cut, colourMap, palette, boxCount);
  std::free(colourList);
  cut->colourList = nullptr;
  return boxCount;
}
