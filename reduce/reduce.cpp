// Colour reduction of a loaded picture to the depth of a palette display.
#include "reduce/reduce.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

bool IsStoredDepth(uint32_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}

// Pixel x of a stored palette row, whatever its depth.
inline uint8_t PaletteIndexAt(const uint8_t* row, uint32_t bits, int x) {
  switch (bits) {
    case 1:
      return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
      return (x % 2 == 0) ? (row[x / 2] >> 4) : (row[x / 2] & 0x0F);
    default:
      return row[x];
  }
}

// The keys of all 2^bits palette entries.
void PaletteKeys(const Picture* picture, uint16_t* keys) {
  int entries = 1 << picture->bitsPerPixel;
  for (int i = 0; i < entries; ++i) {
    const uint8_t* triple = picture->palette + i * 3;
    keys[i] = ColourKey(triple[0], triple[1], triple[2]);
  }
}

// A picture whose pixels can be read: known depth, a pixel block and, below 24 bits, a palette.
bool IsReadable(const Picture* picture) {
  return picture->pixels != nullptr && IsStoredDepth(picture->bitsPerPixel) && picture->width > 0 &&
         picture->height > 0 && (picture->bitsPerPixel == 24 || picture->palette != nullptr);
}

// One row of the reduction: lineBuffer when the row fits it, otherwise a block of its own.
struct RowBuffer {
  uint8_t* bytes = nullptr;
  bool owned = false;
  explicit RowBuffer(size_t size) {
    if (size <= sizeof(lineBuffer)) {
      bytes = lineBuffer;
    } else {
      bytes = static_cast<uint8_t*>(reduceAllocate(size));
      owned = true;
    }
  }
  ~RowBuffer() {
    if (owned) std::free(bytes);
  }
  RowBuffer(const RowBuffer&) = delete;
  RowBuffer& operator=(const RowBuffer&) = delete;
};

// Writes every row of target from source through colourMap, which now holds palette indices.
void MapRows(const Picture* source, Picture* target, const uint32_t* colourMap) {
  int width = source->width;
  if (source->bitsPerPixel == 24 && target->bitsPerPixel == 8) {
    // Straight from row to row; the target's padding is still the zero it was allocated with.
    for (int y = 0; y < source->height; ++y) {
      const uint8_t* in = source->pixels + static_cast<size_t>(y) * source->rowBytes;
      uint8_t* out = target->pixels + static_cast<size_t>(y) * target->rowBytes;
      for (int x = 0; x < width; ++x, in += 3)
        out[x] = static_cast<uint8_t>(colourMap[ColourKey(in[0], in[1], in[2])]);
    }
    return;
  }
  // GetPictureRow writes a whole stored row at 8 and 24 bits; PutPictureRow reads the row up to
  // the next multiple of 8 pixels at 1 bit and a whole stored row at 8 bits.
  size_t size =
      std::max<size_t>({source->rowBytes, target->rowBytes, static_cast<size_t>(width) + 8});
  RowBuffer row(size);
  if (row.bytes == nullptr) return;  // the target keeps its zero pixels

  uint16_t paletteKeys[256];
  if (source->bitsPerPixel != 24) PaletteKeys(source, paletteKeys);

  for (int y = 0; y < source->height; ++y) {
    GetPictureRow(source, y, row.bytes);
    // In place: index x never lies past the bytes of pixel x still to be read.
    if (source->bitsPerPixel == 24) {
      for (int x = 0; x < width; ++x) {
        const uint8_t* pixel = row.bytes + x * 3;
        row.bytes[x] = colourMap[ColourKey(pixel[0], pixel[1], pixel[2])] & 0xFF;
      }
    } else {
      for (int x = 0; x < width; ++x) row.bytes[x] = colourMap[paletteKeys[row.bytes[x]]] & 0xFF;
    }
    std::memset(row.bytes + width, 0, size - width);  // padding stays clean
    PutPictureRow(row.bytes, target, y);
  }
}

// Adds count to a key's total, which stops at its largest value rather than wrap.
inline void AddCount(uint32_t* colourMap, uint16_t key, uint64_t count) {
  uint64_t total = colourMap[key] + count;
  colourMap[key] = total > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(total);
}

// Neighbouring pixels of a photograph often share their key: odd pixels are counted in a
// second table, so that an update does not wait for the one to the same count just before it.
void CountTrueColours(const Picture* picture, uint32_t* colourMap) {
  uint32_t* odd = static_cast<uint32_t*>(reduceAllocate(kColourKeys * sizeof(uint32_t)));
  uint32_t* second = odd ? odd : colourMap;
  if (odd) std::memset(odd, 0, kColourKeys * sizeof(uint32_t));
  auto add = [](uint32_t* map, const uint8_t* pixel) {
    uint16_t key = ColourKey(pixel[0], pixel[1], pixel[2]);
    if (map[key] != UINT32_MAX) ++map[key];  // saturates, never wraps to 0
  };
  for (int y = 0; y < picture->height; ++y) {
    const uint8_t* pixel = picture->pixels + static_cast<size_t>(y) * picture->rowBytes;
    int x = 0;
    for (; x + 1 < picture->width; x += 2, pixel += 6) {
      add(colourMap, pixel);
      add(second, pixel + 3);
    }
    if (x < picture->width) add(colourMap, pixel);
  }
  if (!odd) return;
  for (int key = 0; key < kColourKeys; ++key)
    AddCount(colourMap, static_cast<uint16_t>(key), odd[key]);
  std::free(odd);
}

}  // namespace

uint16_t ColourKey(uint8_t blue, uint8_t green, uint8_t red) {
  uint16_t key = static_cast<uint16_t>((blue & 0xF8) * 128 + (green & 0xF8) * 4 + red / 8);
  return key == 0x7FFF ? 0x7FFE : key;
}

void CountColours(const Picture* picture, uint32_t* colourMap) {
  if (!IsReadable(picture)) return;
  uint32_t bits = picture->bitsPerPixel;
  uint16_t paletteKeys[256];
  if (bits != 24) PaletteKeys(picture, paletteKeys);

  if (bits == 24) {
    CountTrueColours(picture, colourMap);
    return;
  }
  for (int y = 0; y < picture->height; ++y) {
    const uint8_t* row = picture->pixels + static_cast<size_t>(y) * picture->rowBytes;
    for (int x = 0; x < picture->width; ++x) {
      uint16_t key = paletteKeys[PaletteIndexAt(row, bits, x)];
      if (colourMap[key] != UINT32_MAX) ++colourMap[key];  // saturates, never wraps to 0
    }
  }
}

int ReduceColours(Picture* source, Picture* target) {
  if (source == nullptr || target == nullptr) return 0;
  std::memcpy(target->name, source->name, sizeof(target->name));
  target->name[sizeof(target->name) - 1] = '\0';
  target->sourceBits = source->sourceBits;

  // Only a readable source into a palette target of the same size; anything else leaves the
  // target as AllocatePicture made it.
  uint32_t targetBits = target->bitsPerPixel;
  if (!IsReadable(source) || target->pixels == nullptr || target->palette == nullptr ||
      (targetBits != 1 && targetBits != 4 && targetBits != 8) || target->width != source->width ||
      target->height != source->height) {
    return 0;
  }

  uint32_t* colourMap = static_cast<uint32_t*>(reduceAllocate(kColourKeys * sizeof(uint32_t)));
  if (colourMap == nullptr) return 0;
  std::memset(colourMap, 0, kColourKeys * sizeof(uint32_t));

  CountColours(source, colourMap);
  int entries = SplitColourBoxes(colourMap, target->palette, 1 << targetBits);
  // Without palette entries the map holds no indices; the zero pixels already say index 0.
  if (entries > 0) MapRows(source, target, colourMap);
  std::free(colourMap);
  return entries > 0 ? 1 : 0;
}

bool ReduceToDisplay(Picture* picture, int displayBits) {
  if (picture->bitsPerPixel <= static_cast<uint32_t>(displayBits)) return true;
  Picture reduced{};
  if (AllocatePicture(&reduced, displayBits, picture->width, picture->height) != 0) {
    FreePicture(&reduced);
    return false;
  }
  // A reduction that could not be made would show a blank picture as if it were this one.
  if (!ReduceColours(picture, &reduced)) {
    FreePicture(&reduced);
    return false;
  }
  reduced.bitmap = picture->bitmap;
  reduced.logicalPalette = picture->logicalPalette;
  FreePicture(picture);
  *picture = reduced;
  return true;
}
