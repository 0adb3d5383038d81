// Block transfers: BitBlt, StretchBlt and PatBlt with the ternary raster operations, clipped to
// the destination's clip and the source's bounds.
#include "platform/gdi/objects.h"

#include <cstring>
#include <new>
#include <vector>

namespace taviro::gdi {
namespace {

// The operation code of a ternary rop is a truth table over pattern (4), source (2), dest (1).
inline uint32_t Ternary(uint32_t code, uint32_t p, uint32_t s, uint32_t d) {
  // Each of the eight truth table entries that is set adds the bits where pattern, source and dest
  // match that entry's index, so all 32 bit positions are worked out at once. Code 0x88 has bits 3
  // and 7 set, both with source and dest 1, which gives source & dest. The complements can set
  // bits above the pixel format, so the callers in this file mask the result.
  uint32_t result = 0;
  for (int k = 0; k < 8; ++k) {
    if (!(code & (1u << k))) continue;
    result |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
  }
  return result;
}

// Bits 16 to 23 of the rop hold the truth table; the rest of the DWORD is dropped.
inline uint32_t Code(DWORD rop) {
  return (rop >> 16) & 0xFF;
}
inline bool UsesSource(uint32_t code) {
  // Shifting by two lines up the entries for source 1 with those for source 0, and 0x33 keeps the
  // four pairs. Any difference means the source matters: 0xF0 gives 0x3C ^ 0xF0 = 0xCC, masked to
  // 0, while 0xCC gives 0xFF, masked to 0x33.
  return ((code >> 2) ^ code) & 0x33;
}

uint32_t PatternValue(Dc& dc) {
  Brush* brush = dc.state.brush;
  if (!brush || brush->style == BS_NULL) return 0;
  return ColourValue(dc, brush->colour);
}

// One row of the operation: dest = rop(pattern, source, dest).
void RopRow(uint32_t code, uint32_t pattern, const uint32_t* source, uint32_t* dest, int count,
            uint32_t mask) {
  // The copy, AND, OR and XOR cases skip the mask because they cannot set a bit that neither input
  // has; they rely on both rows already being within it. Inversion and the general case can set
  // high bits and so must mask.
  switch (code) {
    case 0xCC:
      std::memmove(dest, source, static_cast<size_t>(count) * 4);
      return;
    case 0x88:
      for (int i = 0; i < count; ++i) dest[i] &= source[i];
      return;
    case 0xEE:
      for (int i = 0; i < count; ++i) dest[i] |= source[i];
      return;
    case 0x66:
      for (int i = 0; i < count; ++i) dest[i] ^= source[i];
      return;
    case 0x33:
      for (int i = 0; i < count; ++i) dest[i] = ~source[i] & mask;
      return;
    default:
      for (int i = 0; i < count; ++i) dest[i] = Ternary(code, pattern, source[i], dest[i]) & mask;
  }
}

}  // namespace

// Writes straight into the pixels without a bounds check, so the box must already be clipped to
// the surface. The general case feeds 0 as the source, which changes nothing for a code that
// ignores the source.
void FillValue(Surface& surface, const RECT& box, uint32_t pattern, DWORD rop, uint32_t mask) {
  uint32_t code = Code(rop);
  for (LONG y = box.top; y < box.bottom; ++y) {
    uint32_t* row = surface.pixels.data() + static_cast<size_t>(y) * surface.width;
    switch (code) {
      case 0xF0:
        for (LONG x = box.left; x < box.right; ++x) row[x] = pattern;
        break;
      case 0x00:
        for (LONG x = box.left; x < box.right; ++x) row[x] = 0;
        break;
      case 0xFF:
        for (LONG x = box.left; x < box.right; ++x) row[x] = mask;
        break;
      case 0x55:
        // XOR with the mask inverts just the bits the format uses.
        for (LONG x = box.left; x < box.right; ++x) row[x] ^= mask;
        break;
      case 0x5A:
        for (LONG x = box.left; x < box.right; ++x) row[x] ^= pattern;
        break;
      default:
        for (LONG x = box.left; x < box.right; ++x)
          row[x] = Ternary(code, pattern, 0, row[x]) & mask;
    }
  }
}

// The result is unmasked; the caller has to cut it to the pixel format.
uint32_t TernaryRop(uint32_t code, uint32_t pattern, uint32_t source, uint32_t dest) {
  return Ternary(code, pattern, source, dest);
}

void ApplyRop2(uint32_t* pixel, uint32_t pen, int rop2, uint32_t mask) {
  if (rop2 == R2_COPYPEN) {
    *pixel = pen;
    return;
  }
  // R2_XORPEN is 7, so the table is 6: entries 1 and 2 are set, giving (~pen & d) | (pen & ~d).
  uint32_t table = static_cast<uint32_t>(rop2 - 1);  // truth table over pen (2) and dest (1)
  uint32_t d = *pixel, result = 0;
  for (int k = 0; k < 4; ++k)
    if (table & (1u << k)) result |= ((k & 2) ? pen : ~pen) & ((k & 1) ? d : ~d);
  *pixel = result & mask;
}

}  // namespace taviro::gdi

using namespace taviro::gdi;

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  Dc* dc = ToDc(hdc);
  if (!dc) return FALSE;
  Surface* surface = Target(*dc);
  if (!surface) return FALSE;
  // A negative extent is turned into the same span measured from its other edge: x = 10 with width
  // -4 becomes x = 6 with width 4.
  if (width < 0) {
    x += width;
    width = -width;
  }
  if (height < 0) {
    y += height;
    height = -height;
  }
  POINT p = ToSurface(*dc, x, y);
  RECT box = Intersect(ClipRect(*dc), RECT{p.x, p.y, p.x + width, p.y + height});
  // Being clipped away entirely counts as success.
  if (Empty(box)) return TRUE;
  FillValue(*surface, box, PatternValue(*dc), rop, ValueMask(TargetBits(*dc)));
  return TRUE;
}

BOOL BitBlt(HDC hdest, int x, int y, int width, int height, HDC hsource, int sourceX, int sourceY,
            DWORD rop) {
  uint32_t code = Code(rop);
  // Decided before the source handle is looked at, so a rop that ignores the source works without
  // a valid one.
  if (!UsesSource(code)) return PatBlt(hdest, x, y, width, height, rop);
  Dc* dest = ToDc(hdest);
  Dc* source = ToDc(hsource);
  if (!dest || !source) return FALSE;
  // The destination first: once widened, a bitmap drawn into itself is read wide as well.
  Surface* to = Target(*dest);
  SourcePixels from;
  if (!to || !Source(*source, &from)) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;
  POINT d = ToSurface(*dest, x, y);
  POINT s = ToSurface(*source, sourceX, sourceY);
  LONG dx = d.x - s.x, dy = d.y - s.y;  // source coordinates + (dx, dy) = destination ones
  RECT sourceClip = ClipRect(*source);
  // Clipping happens in destination coordinates, with the source clip shifted to match. If d.x is
  // 20, s.x is 5 and the source clip spans 0 to 10, dx is 15 and the clip becomes 15 to 25, so at
  // most columns 20 to 24 are written, from source columns 5 to 9. Pixels with no source behind
  // them stay untouched.
  RECT box = Intersect(ClipRect(*dest), RECT{d.x, d.y, d.x + width, d.y + height});
  box = Intersect(box, RECT{sourceClip.left + dx, sourceClip.top + dy, sourceClip.right + dx,
                            sourceClip.bottom + dy});
  if (Empty(box)) return TRUE;

  int destBits = TargetBits(*dest), sourceBits = TargetBits(*source);
  uint32_t mask = ValueMask(destBits);
  uint32_t pattern = PatternValue(*dest);
  int w = box.right - box.left, h = box.bottom - box.top;

  // Rows of the source in the destination's format; a copy when the two overlap; one row at a
  // time from a narrow bitmap.
  bool convert = (sourceBits == 1) != (destBits == 1);
  // Sharing a surface is enough; the rectangles are not compared. The rows are written from the
  // top down, so scrolling an image down without the copy would read rows already overwritten.
  bool overlap = from.surface == to;
  std::vector<uint32_t> scratch, narrowRow;
  try {
    if (from.narrow) narrowRow.resize(static_cast<size_t>(w));
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  if (convert || overlap) {
    try {
      scratch.resize(static_cast<size_t>(w) * h);
    } catch (const std::bad_alloc&) {
      return FALSE;
    }
    uint32_t zero = 0, one = 0, background = 0;
    if (sourceBits == 1) {
      // Monochrome into colour: 0 takes the text colour, 1 the background colour.
      zero = ColourValue(*dest, dest->state.textColour);
      one = ColourValue(*dest, dest->state.bkColour);
    } else {
      // Colour into monochrome: the source's background colour becomes white, all else black.
      background = ColourValue(*source, source->state.bkColour);
    }
    for (int row = 0; row < h; ++row) {
      // Subtracting dy and dx takes the clipped box back to source coordinates.
      const uint32_t* in = from.Row(box.top + row - dy, box.left - dx, w, narrowRow.data());
      uint32_t* out = scratch.data() + static_cast<size_t>(row) * w;
      if (!convert)
        std::memcpy(out, in, static_cast<size_t>(w) * 4);
      else if (sourceBits == 1)
        for (int i = 0; i < w; ++i) out[i] = (in[i] & 1) ? one : zero;
      else
        for (int i = 0; i < w; ++i) out[i] = in[i] == background ? 1u : 0u;
    }
  }
  // Writing starts only after every staged row has been read. The box is not empty here, so an
  // empty scratch reliably means that nothing was staged and rows can be read directly.
  for (int row = 0; row < h; ++row) {
    const uint32_t* in = scratch.empty()
                             ? from.Row(box.top + row - dy, box.left - dx, w, narrowRow.data())
                             : scratch.data() + static_cast<size_t>(row) * w;
    uint32_t* out = to->pixels.data() + static_cast<size_t>(box.top + row) * to->width + box.left;
    RopRow(code, pattern, in, out, w, mask);
  }
  return TRUE;
}

BOOL StretchBlt(HDC hdest, int x, int y, int width, int height, HDC hsource, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
  // Equal extents need no scaling, and this route also allows source and destination to share a
  // surface.
  if (width == sourceWidth && height == sourceHeight)
    return BitBlt(hdest, x, y, width, height, hsource, sourceX, sourceY, rop);
  uint32_t code = Code(rop);
  if (!UsesSource(code)) return PatBlt(hdest, x, y, width, height, rop);
  Dc* dest = ToDc(hdest);
  Dc* source = ToDc(hsource);
  if (!dest || !source) return FALSE;
  Surface* to = Target(*dest);
  SourcePixels from;
  // A shared surface is refused because the loop below writes in place without a staging copy, and
  // later rows would read scaled output.
  if (!to || !Source(*source, &from) || to == from.surface) return FALSE;
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return TRUE;
  POINT d = ToSurface(*dest, x, y);
  POINT s = ToSurface(*source, sourceX, sourceY);
  RECT box = Intersect(ClipRect(*dest), RECT{d.x, d.y, d.x + width, d.y + height});
  RECT sourceClip = ClipRect(*source);
  int destBits = TargetBits(*dest), sourceBits = TargetBits(*source);
  uint32_t mask = ValueMask(destBits);
  uint32_t pattern = PatternValue(*dest);
  uint32_t zero = ColourValue(*dest, dest->state.textColour);
  uint32_t one = ColourValue(*dest, dest->state.bkColour);
  uint32_t background = ColourValue(*source, source->state.bkColour);
  // Taken only when both sides are colour. It comes before the empty checks, so HalftoneStretch
  // receives the box and source clip even when they are empty.
  if (dest->state.stretchMode == HALFTONE && sourceBits != 1 && destBits != 1)
    return HalftoneStretch(*dest, *to, d, width, height, box, from, sourceClip, s, sourceWidth,
                           sourceHeight, code, pattern, mask)
               ? TRUE
               : FALSE;
  // An empty source clip must stop here, since its width sizes the row buffer below.
  if (Empty(box) || Empty(sourceClip)) return TRUE;
  // The source rows as the clip holds them, widened one at a time from a narrow bitmap.
  std::vector<uint32_t> narrowRow;
  int clipWidth = sourceClip.right - sourceClip.left;
  try {
    if (from.narrow) narrowRow.resize(static_cast<size_t>(clipWidth));
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  // Nearest neighbour: each destination pixel takes the source pixel under its centre.
  for (LONG ty = box.top; ty < box.bottom; ++ty) {
    // Doubling keeps the half-pixel centre in integers. Stretching 2 rows to 4 gives source rows
    // 0, 0, 1, 1; shrinking 4 to 2 gives rows 1 and 3. The offset counts from the unclipped d.y,
    // so clipping does not shift the image, and 64-bit arithmetic keeps the product from
    // overflowing.
    long long sy = s.y + (static_cast<long long>(ty - d.y) * 2 + 1) * sourceHeight / (2LL * height);
    if (sy < sourceClip.top || sy >= sourceClip.bottom) continue;
    const uint32_t* in =
        from.Row(static_cast<int>(sy), sourceClip.left, clipWidth, narrowRow.data()) -
        sourceClip.left;
    for (LONG tx = box.left; tx < box.right; ++tx) {
      long long sx = s.x + (static_cast<long long>(tx - d.x) * 2 + 1) * sourceWidth / (2LL * width);
      // The row holds only the columns of the source clip, so this test must come before the read.
      // Destination pixels that map outside it keep their value.
      if (sx < sourceClip.left || sx >= sourceClip.right) continue;
      uint32_t value = in[sx];
      // When both sides are monochrome, or neither is, the value passes through unchanged.
      if (sourceBits == 1 && destBits != 1) value = (value & 1) ? one : zero;
      if (sourceBits != 1 && destBits == 1) value = value == background ? 1u : 0u;
      uint32_t& out = to->pixels[static_cast<size_t>(ty) * to->width + tx];
      out = Ternary(code, pattern, value, out) & mask;
    }
  }
  return TRUE;
}
