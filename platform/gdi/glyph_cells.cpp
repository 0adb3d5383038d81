// Glyph cells in the manner of a bitmap face. Outlines take the faces' own hints for the normal
// target, which FreeType applies vertically only (the monochrome target's horizontal hints
// squeeze and stretch small letters, an "s" to three pixels and a "c" to six), so their ink
// would fall at fractional places inside advances rounded on their own, leaving uneven gaps
// inside words. Each glyph is therefore drawn at the horizontal offset that keeps all its rows
// (a dot over "i" or "j") in the fewest columns, and its cell is built round that ink: the ink's
// width plus the gap its side bearings make, rounded, at least one pixel of which lies before
// the ink. Letters then sit at even distances, and a caret at a cell's start stands in the gap
// before its character.
#include "platform/gdi/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace taviro::gdi {
namespace {

// The glyph in the slot again, with the synthesised styles applied to its outline.
bool LoadStyled(FT_Face face, FT_UInt index, const GlyphStyle& style) {
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return true;
  if (style.synthBold) FT_Outline_Embolden(&slot->outline, style.boldStrength);
  if (style.synthItalic) {
    FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
    FT_Outline_Transform(&slot->outline, &shear);
  }
  return true;
}

struct Rendered {
  int left = 0;  // bitmap offset from the pen, in pixels
  int top = 0;
  int width = 0;
  int rows = 0;
  int firstInk = 0;  // the columns that hold ink
  int lastInk = -1;
  int pixels = 0;
  int inkedRows = 0;
  std::vector<uint8_t> ink;
};

Rendered RenderSlot(FT_GlyphSlot slot) {
  Rendered r;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return r;
  const FT_Bitmap& bitmap = slot->bitmap;
  r.left = slot->bitmap_left;
  r.top = slot->bitmap_top;
  r.width = static_cast<int>(bitmap.width);
  r.rows = static_cast<int>(bitmap.rows);
  r.ink.assign(static_cast<size_t>(r.width) * r.rows, 0);
  r.firstInk = r.width;
  for (int y = 0; y < r.rows; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    int before = r.pixels;
    for (int x = 0; x < r.width; ++x) {
      uint8_t bit = (row[x >> 3] >> (7 - (x & 7))) & 1;
      r.ink[static_cast<size_t>(y) * r.width + x] = bit;
      if (!bit) continue;
      ++r.pixels;
      r.firstInk = std::min(r.firstInk, x);
      r.lastInk = std::max(r.lastInk, x);
    }
    if (r.pixels > before) ++r.inkedRows;
  }
  return r;
}

}  // namespace

GlyphCell RenderCell(void* faceHandle, char32_t code, const GlyphStyle& style) {
  GlyphCell cell;
  FT_Face face = static_cast<FT_Face>(faceHandle);
  FT_UInt index = FT_Get_Char_Index(face, code);
  if (!LoadStyled(face, index, style)) return cell;
  FT_GlyphSlot slot = face->glyph;
  FT_Pos extra = style.synthBold ? style.boldStrength : 0;
  cell.hinted = static_cast<int>((slot->advance.x + extra + 32) >> 6);
  cell.glyph.advance = cell.hinted;
  cell.design = slot->linearHoriAdvance / 65536.0 + extra / 64.0;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return cell;
  FT_BBox box;
  FT_Outline_Get_CBox(&slot->outline, &box);

  // The offset of the ink's left edge into its first pixel, in eighths: the one that loses no
  // row of the glyph (thin parts can fall between pixel centres), then needs the fewest columns,
  // then the fewest pixels, so that stems land on whole pixels instead of straddling two.
  Rendered best;
  for (int eighth = 0; eighth < 8; ++eighth) {
    if (eighth > 0 && !LoadStyled(face, index, style)) break;
    FT_Outline_Translate(&slot->outline, -box.xMin + eighth * 8, 0);
    Rendered r = RenderSlot(slot);
    if (r.lastInk < r.firstInk) continue;
    int columns = r.lastInk - r.firstInk + 1, bestColumns = best.lastInk - best.firstInk + 1;
    bool better = best.lastInk < best.firstInk || r.inkedRows > best.inkedRows ||
                  (r.inkedRows == best.inkedRows &&
                   (columns < bestColumns || (columns == bestColumns && r.pixels < best.pixels)));
    if (better) best = std::move(r);
  }
  if (best.lastInk < best.firstInk) return cell;  // nothing drawn at this size

  Glyph& glyph = cell.glyph;
  glyph.width = best.lastInk - best.firstInk + 1;
  glyph.rows = best.rows;
  glyph.top = best.top;
  glyph.ink.assign(static_cast<size_t>(glyph.width) * glyph.rows, 0);
  for (int y = 0; y < glyph.rows; ++y)
    std::copy_n(best.ink.begin() + static_cast<ptrdiff_t>(y) * best.width + best.firstInk,
                glyph.width, glyph.ink.begin() + static_cast<ptrdiff_t>(y) * glyph.width);
  cell.hasInk = true;
  cell.leftBearing = box.xMin / 64.0;
  cell.rightBearing = cell.design - box.xMax / 64.0;
  PlaceInk(cell, 0);
  return cell;
}

void PlaceInk(GlyphCell& cell, int advance) {
  Glyph& glyph = cell.glyph;
  if (!cell.hasInk) {
    if (advance > 0) glyph.advance = advance;
    return;
  }
  double sides = cell.leftBearing + cell.rightBearing;
  int gap = advance > 0 ? advance - glyph.width : std::max(1, static_cast<int>(std::lround(sides)));
  int before = 1;
  if (gap <= 0)
    before = gap / 2;  // ink wider than the cell it must keep: it overhangs both sides alike
  else if (sides > 0)
    before = std::clamp(static_cast<int>(std::lround(gap * cell.leftBearing / sides)), 1, gap);
  glyph.left = before;
  glyph.advance = glyph.width + gap;
}

}  // namespace taviro::gdi
