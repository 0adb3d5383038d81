// Colour reduction of a loaded picture to the depth of a palette display.
#include "reduce/reduce.h"

#include "decode/pixel_block.h"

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

// Palette index of pixel x of a stored row of kInBits through colourMap, which now holds
// palette indices; paletteKeys are the keys of the row's palette below 24 bits.
template <uint32_t kInBits>
inline uint8_t MappedIndex(const uint8_t* row, int x, const uint32_t* colourMap,
                           const uint16_t* paletteKeys) {
  if constexpr (kInBits == 24) {
    const uint8_t* pixel = row + static_cast<size_t>(x) * 3;
    return colourMap[ColourKey(pixel[0], pixel[1], pixel[2])] & 0xFF;
  } else {
    return colourMap[paletteKeys[PaletteIndexAt(row, kInBits, x)]] & 0xFF;
  }
}

// Writes one stored row of kInBits as kOutBits into out: a row of another block, or, with no
// more bits, the row where it lies (out is in, or lies before it by at least the difference of
// their row lengths). Each output byte is written once the pixels it holds are read, and lies at
// or before the first byte of every pixel still to be read, so no pixel is overwritten before it
// is read. Padding up to outRowBytes becomes 0.
template <uint32_t kInBits, uint32_t kOutBits>
void MapRowDown(const uint8_t* in, uint8_t* out, int width, size_t outRowBytes,
                const uint32_t* colourMap, const uint16_t* paletteKeys) {
  auto index = [&](int x) { return MappedIndex<kInBits>(in, x, colourMap, paletteKeys); };
  size_t used;
  if constexpr (kOutBits == 8) {
    for (int x = 0; x < width; ++x) out[x] = index(x);
    used = static_cast<size_t>(width);
  } else if constexpr (kOutBits == 4) {
    int x = 0;
    for (; x + 1 < width; x += 2) {
      uint8_t high = index(x) & 0x0F;
      uint8_t low = index(x + 1) & 0x0F;
      out[x / 2] = static_cast<uint8_t>((high << 4) | low);
    }
    if (x < width) out[x / 2] = static_cast<uint8_t>((index(x) & 0x0F) << 4);
    used = (static_cast<size_t>(width) + 1) / 2;
  } else {
    for (int x = 0; x < width; x += 8) {
      uint8_t byte = 0;
      for (int b = 0; b < 8 && x + b < width; ++b)
        byte |= static_cast<uint8_t>((index(x + b) & 1) << (7 - b));
      out[x / 8] = byte;
    }
    used = (static_cast<size_t>(width) + 7) / 8;
  }
  std::memset(out + used, 0, outRowBytes - used);
}

using RowMapper = void (*)(const uint8_t*, uint8_t*, int, size_t, const uint32_t*, const uint16_t*);

template <uint32_t kOutBits>
RowMapper MapperFrom(uint32_t inBits) {
  switch (inBits) {
    case 1:
      return MapRowDown<1, kOutBits>;
    case 4:
      return MapRowDown<4, kOutBits>;
    case 8:
      return MapRowDown<8, kOutBits>;
    default:
      return MapRowDown<24, kOutBits>;
  }
}

RowMapper Mapper(uint32_t inBits, uint32_t outBits) {
  if (outBits == 1) return MapperFrom<1>(inBits);
  if (outBits == 4) return MapperFrom<4>(inBits);
  return MapperFrom<8>(inBits);
}

// Writes every stored row of layout's depth and row length into out, from source through
// colourMap. out may be source's own block: stored rows are bottom first in both and no longer
// in the layout, so its row i starts at or before source row i and ends at or before the start
// of source row i + 1, and rows taken in stored order overwrite only what is read.
void MapRows(const Picture* source, const Picture* layout, uint8_t* out,
             const uint32_t* colourMap) {
  uint16_t paletteKeys[256];
  if (source->bitsPerPixel != 24) PaletteKeys(source, paletteKeys);
  RowMapper map = Mapper(source->bitsPerPixel, layout->bitsPerPixel);
  for (int i = 0; i < source->height; ++i) {
    map(source->pixels + static_cast<size_t>(i) * source->rowBytes,
        out + static_cast<size_t>(i) * layout->rowBytes, source->width, layout->rowBytes, colourMap,
        paletteKeys);
  }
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
  if (entries > 0) MapRows(source, target, target->pixels, colourMap);
  std::free(colourMap);
  return entries > 0 ? 1 : 0;
}

bool ReduceToDisplay(Picture* picture, int displayBits) {
  if (picture->bitsPerPixel <= static_cast<uint32_t>(displayBits)) return true;
  // A fresh record as AllocatePicture makes it, keeping the name, the depth read and the display
  // objects: the reduced picture is a new one in the old one's block.
  Picture reduced{};
  if (SetPictureLayout(&reduced, displayBits, picture->width, picture->height) != kLoadOk)
    return false;
  uint32_t bits = reduced.bitsPerPixel;
  // The rows are rewritten where they lie, so they must not grow.
  if (!IsReadable(picture) || bits > 8 || bits > picture->bitsPerPixel) return false;

  // Everything that can fail comes before the first pixel is changed, so that a failure leaves
  // the picture as it was loaded.
  uint8_t* palette = static_cast<uint8_t*>(reduceAllocate(size_t{3} << bits));
  if (palette == nullptr) return false;
  SetStartPalette(palette, bits);
  uint32_t* colourMap = static_cast<uint32_t*>(reduceAllocate(kColourKeys * sizeof(uint32_t)));
  if (colourMap == nullptr) {
    std::free(palette);
    return false;
  }
  std::memset(colourMap, 0, kColourKeys * sizeof(uint32_t));
  CountColours(picture, colourMap);
  // A reduction that could not be made would show a blank picture as if it were this one.
  if (SplitColourBoxes(colourMap, palette, 1 << bits) == 0) {
    std::free(colourMap);
    std::free(palette);
    return false;
  }
  MapRows(picture, &reduced, picture->pixels, colourMap);
  std::free(colourMap);

  std::memcpy(reduced.name, picture->name, sizeof(reduced.name));
  reduced.name[sizeof(reduced.name) - 1] = '\0';
  reduced.sourceBits = picture->sourceBits;
  reduced.bitmap = picture->bitmap;
  reduced.logicalPalette = picture->logicalPalette;
  reduced.pixels = ShrinkPixelBlock(picture->pixels, reduced.imageSize);
  reduced.palette = palette;
  std::free(picture->palette);
  *picture = reduced;
  return true;
}
