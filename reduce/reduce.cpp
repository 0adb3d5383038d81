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

// The distinct colours of a picture that has no more of them than the palette has entries:
// each becomes an entry of its own, so that every colour comes out exact. An open hash of the
// colours, small enough for the stack.
struct ExactColours {
  static constexpr int kSlots = 1024;  // four times the largest palette: short probes
  uint32_t colour[kSlots];             // blue | green << 8 | red << 16, plus 1; 0: empty
  uint8_t index[kSlots];
  int count;
};

inline uint32_t PackColour(const uint8_t* bgr) {
  return (bgr[0] | bgr[1] << 8 | bgr[2] << 16) + 1u;
}

inline int ExactSlot(const ExactColours& exact, uint32_t packed) {
  uint32_t slot = (packed * 2654435761u) >> 22;
  while (exact.colour[slot] != 0 && exact.colour[slot] != packed) {
    slot = (slot + 1) & (ExactColours::kSlots - 1);
  }
  return static_cast<int>(slot);
}

// Adds a colour (as a palette entry of blue, green, red) unless it is there; false when that
// would make more than wanted.
bool AddExactColour(ExactColours* exact, const uint8_t* bgr, int wanted, uint8_t* palette) {
  uint32_t packed = PackColour(bgr);
  int slot = ExactSlot(*exact, packed);
  if (exact->colour[slot] != 0) return true;
  if (exact->count == wanted) return false;
  exact->colour[slot] = packed;
  exact->index[slot] = static_cast<uint8_t>(exact->count);
  std::memcpy(palette + exact->count * 3, bgr, 3);
  ++exact->count;
  return true;
}

// How the pixels of a source map to the target's indices: through the exact colours, through
// colourMap (which holds palette indices once the median cut has run), or for a palette source
// through its entries' indices.
// The real colours of the pixels given each index while a true-colour source is mapped through
// colourMap: blue, green and red sums and the count.
struct RealSums {
  uint64_t entry[256][4];
};

struct RowMap {
  const uint32_t* colourMap;
  const ExactColours* exact;  // none unless the source has few enough colours
  RealSums* sums;             // true colour through colourMap: where the real colours add up
  uint8_t indexMap[256];      // palette sources: target index of each source index
};

// Palette index of pixel x of a stored row of kInBits.
template <uint32_t kInBits, bool kExact>
inline uint8_t MappedIndex(const uint8_t* row, int x, const RowMap& map) {
  if constexpr (kInBits == 24) {
    const uint8_t* pixel = row + static_cast<size_t>(x) * 3;
    if constexpr (kExact) {
      return map.exact->index[ExactSlot(*map.exact, PackColour(pixel))];
    } else {
      uint8_t index = map.colourMap[ColourKey(pixel[0], pixel[1], pixel[2])] & 0xFF;
      uint64_t* sum = map.sums->entry[index];
      sum[0] += pixel[0];
      sum[1] += pixel[1];
      sum[2] += pixel[2];
      ++sum[3];
      return index;
    }
  } else {
    return map.indexMap[PaletteIndexAt(row, kInBits, x)];
  }
}

// Writes one stored row of kInBits as kOutBits into out: a row of another block, or, with no
// more bits, the row where it lies (out is in, or lies before it by at least the difference of
// their row lengths). Each output byte is written once the pixels it holds are read, and lies at
// or before the first byte of every pixel still to be read, so no pixel is overwritten before it
// is read. Padding up to outRowBytes becomes 0.
template <uint32_t kInBits, uint32_t kOutBits, bool kExact>
void MapRowDown(const uint8_t* in, uint8_t* out, int width, size_t outRowBytes, const RowMap& map) {
  auto index = [&](int x) { return MappedIndex<kInBits, kExact>(in, x, map); };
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

using RowMapper = void (*)(const uint8_t*, uint8_t*, int, size_t, const RowMap&);

template <uint32_t kOutBits>
RowMapper MapperFrom(uint32_t inBits, bool exact) {
  switch (inBits) {
    case 1:
      return MapRowDown<1, kOutBits, false>;
    case 4:
      return MapRowDown<4, kOutBits, false>;
    case 8:
      return MapRowDown<8, kOutBits, false>;
    default:
      return exact ? MapRowDown<24, kOutBits, true> : MapRowDown<24, kOutBits, false>;
  }
}

RowMapper Mapper(uint32_t inBits, uint32_t outBits, bool exact) {
  if (outBits == 1) return MapperFrom<1>(inBits, exact);
  if (outBits == 4) return MapperFrom<4>(inBits, exact);
  return MapperFrom<8>(inBits, exact);
}

// Which of a palette source's 2^bits entries its pixels use.
void UsedEntries(const Picture* picture, bool* used) {
  uint32_t bits = picture->bitsPerPixel;
  std::memset(used, 0, 256 * sizeof(bool));
  for (int y = 0; y < picture->height; ++y) {
    const uint8_t* row = picture->pixels + static_cast<size_t>(y) * picture->rowBytes;
    for (int x = 0; x < picture->width; ++x) used[PaletteIndexAt(row, bits, x)] = true;
  }
}

// The picture's distinct colours into the first palette entries and map when there are no
// more than wanted of them; false (palette and map in no state to use) when there are more.
bool CollectExactColours(const Picture* picture, int wanted, uint8_t* palette, ExactColours* exact,
                         RowMap* map) {
  std::memset(exact->colour, 0, sizeof exact->colour);
  exact->count = 0;
  if (picture->bitsPerPixel != 24) {
    bool used[256];
    UsedEntries(picture, used);
    for (int i = 0; i < (1 << picture->bitsPerPixel); ++i) {
      if (!used[i]) continue;
      const uint8_t* entry = picture->palette + i * 3;
      if (!AddExactColour(exact, entry, wanted, palette)) return false;
      map->indexMap[i] = exact->index[ExactSlot(*exact, PackColour(entry))];
    }
    return true;
  }
  uint32_t last = 0;
  for (int y = 0; y < picture->height; ++y) {
    const uint8_t* pixel = picture->pixels + static_cast<size_t>(y) * picture->rowBytes;
    for (int x = 0; x < picture->width; ++x, pixel += 3) {
      uint32_t packed = PackColour(pixel);
      if (packed == last) continue;  // runs of one colour are the rule in a drawing
      last = packed;
      if (!AddExactColour(exact, pixel, wanted, palette)) return false;
    }
  }
  map->exact = exact;
  return true;
}

// Each palette entry made by the median cut becomes the mean real colour of the pixels mapped to
// it, so that an entry is a colour of the picture rather than an average of 5-bit keys: a box of
// one colour (pure white, pure black) gives that colour exactly. An entry no pixel is nearest to
// stays as the cut made it.
void TakeMeans(const RealSums& sums, uint8_t* palette, int entries) {
  for (int i = 0; i < entries; ++i) {
    uint64_t count = sums.entry[i][3];
    if (count == 0) continue;
    for (int c = 0; c < 3; ++c) {
      palette[i * 3 + c] = static_cast<uint8_t>((sums.entry[i][c] + count / 2) / count);
    }
  }
}

// The sums of a palette source, from how many pixels use each of its entries.
void SumPaletteColours(const Picture* picture, const RowMap& map, RealSums* sums) {
  uint64_t perEntry[256] = {};
  for (int y = 0; y < picture->height; ++y) {
    const uint8_t* row = picture->pixels + static_cast<size_t>(y) * picture->rowBytes;
    for (int x = 0; x < picture->width; ++x) {
      ++perEntry[PaletteIndexAt(row, picture->bitsPerPixel, x)];
    }
  }
  for (int i = 0; i < (1 << picture->bitsPerPixel); ++i) {
    uint64_t* sum = sums->entry[map.indexMap[i]];
    for (int c = 0; c < 3; ++c) sum[c] += perEntry[i] * picture->palette[i * 3 + c];
    sum[3] += perEntry[i];
  }
}

// Writes every stored row of layout's depth and row length into out, from source through
// colourMap. out may be source's own block: stored rows are bottom first in both and no longer
// in the layout, so its row i starts at or before source row i and ends at or before the start
// of source row i + 1, and rows taken in stored order overwrite only what is read.
void MapRows(const Picture* source, const Picture* layout, uint8_t* out, const RowMap& rowMap) {
  RowMapper map = Mapper(source->bitsPerPixel, layout->bitsPerPixel, rowMap.exact != nullptr);
  for (int i = 0; i < source->height; ++i) {
    map(source->pixels + static_cast<size_t>(i) * source->rowBytes,
        out + static_cast<size_t>(i) * layout->rowBytes, source->width, layout->rowBytes, rowMap);
  }
}

// The palette and the map of a reduction of source to wanted colours, from the counts in
// colourMap: the exact colours where there are few enough, else the median cut's entries, which
// FinishPalette takes to the real colours once the rows are mapped. The number of entries made;
// 0 when the cut could make none.
int MakePalette(const Picture* source, uint32_t* colourMap, uint8_t* palette, int wanted,
                ExactColours* exact, RealSums* sums, RowMap* map) {
  MedianCut cut{};
  int entries = SplitColourBoxes(&cut, colourMap, palette, wanted);
  if (entries == 0) return 0;
  map->colourMap = colourMap;
  map->exact = nullptr;
  std::memset(sums, 0, sizeof *sums);
  map->sums = sums;
  uint8_t exactPalette[256 * 3];
  if (CollectExactColours(source, wanted, exactPalette, exact, map)) {
    // As many colours as the cut has keys at least, so every entry it made is replaced.
    std::memcpy(palette, exactPalette, static_cast<size_t>(exact->count) * 3);
    return exact->count;
  }
  if (source->bitsPerPixel != 24) {
    uint16_t paletteKeys[256];
    PaletteKeys(source, paletteKeys);
    for (int i = 0; i < (1 << source->bitsPerPixel); ++i) {
      map->indexMap[i] = static_cast<uint8_t>(colourMap[paletteKeys[i]] & 0xFF);
    }
  }
  // A palette source's colours are summed from its entries; true colour as its rows are mapped.
  if (source->bitsPerPixel != 24) SumPaletteColours(source, *map, sums);
  return entries;
}

// After MapRows: the cut's entries become the means of their pixels' real colours.
void FinishPalette(const RowMap& map, uint8_t* palette, int entries) {
  if (map.exact == nullptr) TakeMeans(*map.sums, palette, entries);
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
  ExactColours exact;
  RealSums sums;
  RowMap map{};
  int entries =
      MakePalette(source, colourMap, target->palette, 1 << targetBits, &exact, &sums, &map);
  // Without palette entries the map holds no indices; the zero pixels already say index 0.
  if (entries > 0) {
    MapRows(source, target, target->pixels, map);
    FinishPalette(map, target->palette, entries);
  }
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
  ExactColours exact;
  RealSums sums;
  RowMap map{};
  // A reduction that could not be made would show a blank picture as if it were this one.
  int entries = MakePalette(picture, colourMap, palette, 1 << bits, &exact, &sums, &map);
  if (entries == 0) {
    std::free(colourMap);
    std::free(palette);
    return false;
  }
  MapRows(picture, &reduced, picture->pixels, map);
  FinishPalette(map, palette, entries);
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
