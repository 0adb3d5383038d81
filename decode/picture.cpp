#include "decode/picture.h"

#include "decode/load_context.h"
#include "decode/pixel_block.h"

#include <cstdarg>
#include <cstdio>

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The depth a DIB has for a requested depth of 1 or more.
uint32_t StoredDepth(int bits) {
  if (bits <= 1) return 1;
  if (bits <= 4) return 4;
  if (bits <= 8) return 8;
  return 24;
}

uint8_t* RowStart(const Picture* picture, int y) {
  return picture->pixels + static_cast<size_t>(picture->height - 1 - y) * picture->rowBytes;
}

// Bytes of a row that hold pixels; the rest up to rowBytes is padding.
size_t PixelBytes(const Picture* picture) {
  size_t width = static_cast<size_t>(picture->width);
  switch (picture->bitsPerPixel) {
    case 1:
      return (width + 7) / 8;
    case 4:
      return (width + 1) / 2;
    case 8:
      return width;
    default:
      return width * 3;
  }
}

// A record without pixels describes no rows, so that nothing walks a block that is not there.
int RefuseAllocation(Picture* picture) {
  picture->width = 0;
  picture->height = 0;
  picture->rowBytes = 0;
  picture->imageSize = 0;
  return kLoadNoMemory;
}

}  // namespace

int CheckDeclaredSize(int64_t width, int64_t height, LoadContext* context) {
  if (width < 1 || height < 1 || width * height <= kMaxPicturePixels) return kLoadOk;
  if (context) context->tooLarge = 1;
  return kLoadNoMemory;
}

int64_t StreamSize(FILE* file) {
  long at = std::ftell(file);
  if (at < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  long size = std::ftell(file);
  if (std::fseek(file, at, SEEK_SET) != 0) return -1;
  return size;
}

int CheckFileCanHold(LoadContext* context, int64_t width, int64_t height, int bits,
                     int64_t available, uint64_t leastBytes) {
  if (width < 1 || height < 1 || bits < 1) return kLoadOk;
  uint64_t rowBytes = (static_cast<uint64_t>(width) * StoredDepth(bits) + 31) / 32 * 4;
  if (rowBytes * static_cast<uint64_t>(height) <= kSmallPictureBytes) return kLoadOk;
  if (available < 0 || static_cast<uint64_t>(available) >= leastBytes) return kLoadOk;
  return LoadFailure(context, kLoadDamaged, "damaged data (the file is too small)");
}

int LoadFailure(LoadContext* context, int result, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(context->reason, sizeof context->reason, format, arguments);
  va_end(arguments);
  return result;
}

int SetPictureLayout(Picture* picture, int bits, int width, int height) {
  // No depth, no pixels or a pixel block beyond 32 bits of size: nothing is sized from them.
  if (bits < 1 || width < 1 || height < 1) return RefuseAllocation(picture);
  if (CheckDeclaredSize(width, height, nullptr) != kLoadOk) return RefuseAllocation(picture);
  uint32_t depth = StoredDepth(bits);
  uint64_t rowBytes = (static_cast<uint64_t>(width) * depth + 31) / 32 * 4;
  uint64_t size = rowBytes * static_cast<uint64_t>(height);
  if (size > UINT32_MAX) return RefuseAllocation(picture);

  std::strcpy(picture->name, "NONAME");
  picture->bitsPerPixel = depth;
  picture->sourceBits = depth;
  picture->planeRowBytes = static_cast<uint32_t>((static_cast<uint64_t>(width) + 15) / 16 * 2);
  picture->rowBytes = static_cast<uint32_t>(rowBytes);
  picture->width = width;
  picture->height = height;
  picture->pixelWidthMicrons = 0;
  picture->pixelHeightMicrons = 0;
  picture->imageSize = static_cast<uint32_t>(size);
  return kLoadOk;
}

void SetStartPalette(uint8_t* palette, uint32_t bits) {
  int count = 1 << bits;
  int step = 255 / (count - 1);
  for (int i = 0; i < count; ++i) std::memset(palette + i * 3, 255 - i * step, 3);
}

int AllocatePicture(Picture* picture, int bits, int width, int height) {
  FreePicture(picture);
  if (SetPictureLayout(picture, bits, width, height) != kLoadOk) return kLoadNoMemory;
  uint32_t depth = picture->bitsPerPixel;
  if (depth < 24) {
    // Without a palette the picture still loads; readers skip their palette step.
    picture->palette = static_cast<uint8_t*>(std::malloc((size_t{3}) << depth));
    if (picture->palette) SetStartPalette(picture->palette, depth);
  }

  picture->pixels = NewPixelBlock(picture->imageSize);
  if (!picture->pixels) return RefuseAllocation(picture);  // the palette stays
  return kLoadOk;
}

void FreePicture(Picture* picture) {
  FreePixelBlock(picture->pixels);
  picture->pixels = nullptr;
  std::free(picture->palette);
  picture->palette = nullptr;
}

void CopyPalette(const uint8_t* source, uint8_t* destination, int count, int asStored) {
  for (int i = 0; i < count; ++i) {
    // Through locals, so that a palette may be turned round in place.
    uint8_t first = source[i * 3];
    uint8_t second = source[i * 3 + 1];
    uint8_t third = source[i * 3 + 2];
    destination[i * 3] = asStored ? first : third;
    destination[i * 3 + 1] = second;
    destination[i * 3 + 2] = asStored ? third : first;
  }
}

// Only the pixels' source bytes are read; the padding of the row is left zero.
void PutPictureRow(const uint8_t* source, Picture* picture, int y) {
  uint8_t* row = RowStart(picture, y);
  int width = picture->width;
  switch (picture->bitsPerPixel) {
    case 1:
      for (int x = 0; x < width; x += 8) {
        uint8_t byte = 0;
        for (int b = 0; b < 8; ++b) {
          if (x + b < width) byte |= static_cast<uint8_t>((source[x + b] & 1) << (7 - b));
        }
        row[x / 8] = byte;
      }
      break;
    case 4:
      for (int x = 0; x < width; x += 2) {
        uint8_t low = x + 1 < width ? source[x + 1] & 0x0F : 0;
        row[x / 2] = static_cast<uint8_t>(((source[x] & 0x0F) << 4) | low);
      }
      break;
    default:
      std::memcpy(row, source, PixelBytes(picture));
      break;
  }
}

void GetPictureRow(const Picture* picture, int y, uint8_t* destination) {
  const uint8_t* row = RowStart(picture, y);
  int width = picture->width;
  switch (picture->bitsPerPixel) {
    case 1:
      for (int x = 0; x < width; ++x) destination[x] = (row[x / 8] >> (7 - x % 8)) & 1;
      break;
    case 4:
      for (int x = 0; x < width; ++x) {
        destination[x] = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
      }
      break;
    default:
      std::memcpy(destination, row, PixelBytes(picture));
      break;
  }
}

void PutStoredRow(const uint8_t* source, Picture* picture, int i) {
  std::memcpy(picture->pixels + static_cast<size_t>(i) * picture->rowBytes, source,
              picture->rowBytes);
}

// The index is built straight in the row, so no line width limits it. Pictures of 8 bits with
// two planes or more combine them like 4-bit ones (bit k from plane k); one plane is copied.
namespace {

// A plane byte's eight pixels, the first in its high bit: one byte each (0 or 1), and in pairs
// as the high and low nibble of a byte. The planes' tables, shifted by the plane's number, add
// into the pixels' indices without a carry between them.
struct PlaneTables {
  uint8_t bytes[256][8];
  uint8_t nibbles[256][4];
};

constexpr PlaneTables MakePlaneTables() {
  PlaneTables tables{};
  for (int value = 0; value < 256; ++value) {
    for (int x = 0; x < 8; ++x) {
      uint8_t bit = static_cast<uint8_t>((value >> (7 - x)) & 1);
      tables.bytes[value][x] = bit;
      tables.nibbles[value][x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? bit << 4 : bit);
    }
  }
  return tables;
}

constexpr PlaneTables kPlaneTables = MakePlaneTables();

// The indices of the eight pixels of byte column `column` of up to 8 (for bytes) or 4 (for
// nibbles) planes, each plane byte masked to the pixels that are in the row.
template <typename Word, int kBytes>
Word ExpandPlanes(const uint8_t (*table)[kBytes], const uint8_t* source, size_t column,
                  size_t planeSpacing, int planes, uint8_t mask) {
  Word indices = 0;
  for (int k = 0; k < planes; ++k) {
    Word pixels;
    std::memcpy(&pixels, table[source[static_cast<size_t>(k) * planeSpacing + column] & mask],
                sizeof pixels);
    indices += pixels << k;
  }
  return indices;
}

#if defined(__SSE2__)
// Exchanges the bits of `mask` in hi with the bits `shift` above them in lo (a delta swap
// across two registers). Shifts are of 16-bit lanes: the masks keep every bit in its byte.
inline void SwapAcross(__m128i& lo, __m128i& hi, int shift, __m128i mask) {
  __m128i t = _mm_and_si128(_mm_xor_si128(_mm_srli_epi16(lo, shift), hi), mask);
  hi = _mm_xor_si128(hi, t);
  lo = _mm_xor_si128(lo, _mm_slli_epi16(t, shift));
}

// Sixteen byte columns of four planes to their 128 pixels of four bits. A column's 32 bits are
// a 5-bit index: plane k (the register) and bit p = 2m + h of its byte (pixel 7 - p). In the
// output, byte 3 - m holds that pixel, in the high nibble when h is 1, as bit k of it. So the
// index bits (k1 k0 | m1 m0 h) are rotated to (m1 m0 | h k1 k0): three exchanges of a register
// bit with a bit position and one exchange of two bit positions within each register.
inline void ExpandFourPlanes16(const uint8_t* p0, const uint8_t* p1, const uint8_t* p2,
                               const uint8_t* p3, uint8_t* out) {
  __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p0));
  __m128i r1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p1));
  __m128i r2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p2));
  __m128i r3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p3));
  // k1 <-> m1: registers (m1 k0), positions (k1 m0 h).
  const __m128i low4 = _mm_set1_epi8(0x0F);
  SwapAcross(r0, r2, 4, low4);
  SwapAcross(r1, r3, 4, low4);
  // k0 <-> h: registers (m1 h), positions (k1 m0 k0).
  const __m128i even = _mm_set1_epi8(0x55);
  SwapAcross(r0, r1, 1, even);
  SwapAcross(r2, r3, 1, even);
  // h <-> m0: registers (m1 m0), positions (k1 h k0).
  const __m128i pairs = _mm_set1_epi8(0x33);
  SwapAcross(r0, r1, 2, pairs);
  SwapAcross(r2, r3, 2, pairs);
  // Positions k1 <-> h within each byte: (h k1 k0), bits 2 and 3 with bits 4 and 5.
  const __m128i middle = _mm_set1_epi8(0x0C);
  __m128i* registers[4] = {&r0, &r1, &r2, &r3};
  for (__m128i* r : registers) {
    __m128i t = _mm_and_si128(_mm_xor_si128(_mm_srli_epi16(*r, 2), *r), middle);
    *r = _mm_xor_si128(*r, _mm_or_si128(t, _mm_slli_epi16(t, 2)));
  }
  // Register m holds output byte 3 - m of each column.
  __m128i low32 = _mm_unpacklo_epi8(r3, r2);
  __m128i high32 = _mm_unpackhi_epi8(r3, r2);
  __m128i low10 = _mm_unpacklo_epi8(r1, r0);
  __m128i high10 = _mm_unpackhi_epi8(r1, r0);
  __m128i* o = reinterpret_cast<__m128i*>(out);
  _mm_storeu_si128(o, _mm_unpacklo_epi16(low32, low10));
  _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(low32, low10));
  _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(high32, high10));
  _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(high32, high10));
}
#endif

}  // namespace

void PutPlanarRow(Picture* picture, int y, const uint8_t* source, int planeSpacing,
                  int planeCount) {
  uint8_t* row = RowStart(picture, y);
  size_t width = static_cast<size_t>(picture->width);
  size_t spacing = static_cast<size_t>(planeSpacing);
  switch (picture->bitsPerPixel) {
    case 1:
      std::memcpy(row, source, PixelBytes(picture));
      break;
    case 8: {
      if (planeCount <= 1) {
        std::memcpy(row, source, PixelBytes(picture));
        break;
      }
      int planes = planeCount < 8 ? planeCount : 8;
      size_t whole = width / 8;
      for (size_t c = 0; c < whole; ++c) {
        uint64_t indices =
            ExpandPlanes<uint64_t, 8>(kPlaneTables.bytes, source, c, spacing, planes, 0xFF);
        std::memcpy(row + c * 8, &indices, 8);
      }
      if (size_t rest = width % 8) {
        uint64_t indices =
            ExpandPlanes<uint64_t, 8>(kPlaneTables.bytes, source, whole, spacing, planes,
                                      static_cast<uint8_t>(0xFF << (8 - rest)));
        std::memcpy(row + whole * 8, &indices, rest);
      }
      break;
    }
    case 4: {
      int planes = planeCount < 4 ? planeCount : 4;
      size_t whole = width / 8;
      if (planes == 4) {
        // Sixteen colours, the common case, with the planes' loop unrolled.
        const uint8_t* plane1 = source + spacing;
        const uint8_t* plane2 = source + 2 * spacing;
        const uint8_t* plane3 = source + 3 * spacing;
        size_t c = 0;
#if defined(__SSE2__)
        for (; c + 16 <= whole; c += 16) {
          ExpandFourPlanes16(source + c, plane1 + c, plane2 + c, plane3 + c, row + c * 4);
        }
#endif
        for (; c < whole; ++c) {
          uint32_t p0, p1, p2, p3;
          std::memcpy(&p0, kPlaneTables.nibbles[source[c]], 4);
          std::memcpy(&p1, kPlaneTables.nibbles[plane1[c]], 4);
          std::memcpy(&p2, kPlaneTables.nibbles[plane2[c]], 4);
          std::memcpy(&p3, kPlaneTables.nibbles[plane3[c]], 4);
          uint32_t indices = p0 | p1 << 1 | p2 << 2 | p3 << 3;
          std::memcpy(row + c * 4, &indices, 4);
        }
      }
      for (size_t c = planes == 4 ? whole : 0; c < whole; ++c) {
        uint32_t indices =
            ExpandPlanes<uint32_t, 4>(kPlaneTables.nibbles, source, c, spacing, planes, 0xFF);
        std::memcpy(row + c * 4, &indices, 4);
      }
      if (size_t rest = width % 8) {
        uint32_t indices =
            ExpandPlanes<uint32_t, 4>(kPlaneTables.nibbles, source, whole, spacing, planes,
                                      static_cast<uint8_t>(0xFF << (8 - rest)));
        std::memcpy(row + whole * 4, &indices, (rest + 1) / 2);
      }
      break;
    }
    default:
      break;  // true colour has no planes
  }
}

void PutChannelRow(const uint8_t* source, Picture* picture, int y, int channel, int step) {
  if (picture->bitsPerPixel != 24) {
    PutPictureRow(source, picture, y);
    return;
  }
  uint8_t* row = RowStart(picture, y);
  for (int x = 0; x < picture->width; ++x) {
    row[channel + static_cast<size_t>(x) * step] = source[x];
  }
}
