// Realised fonts: a FreeType face at the size a LOGFONT asks for, its metrics and its glyphs.
#pragma once

#include "platform/gdi/objects.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace taviro::gdi {

struct Glyph {
  int width = 0;  // bitmap size
  int rows = 0;
  int left = 0;              // bitmap offset from the pen position, to the right
  int top = 0;               // bitmap top above the baseline
  int advance = 0;           // whole pixels
  std::vector<uint8_t> ink;  // width * rows, 1 where the glyph is drawn
};

// Styles a face lacks, made from its outlines.
struct GlyphStyle {
  bool synthBold = false;
  bool synthItalic = false;
  long boldStrength = 0;  // 26.6 pixels the outline grows by
};

// A glyph with the cell built round its ink (glyph_cells.cpp).
struct GlyphCell {
  Glyph glyph;
  bool hasInk = false;
  int hinted = 0;                            // the hinted advance, whole pixels
  double design = 0;                         // the unhinted advance, pixels
  double leftBearing = 0, rightBearing = 0;  // the unhinted side bearings, pixels
};

// The glyph of code of the face (an FT_Face at its size) in monochrome, its ink in a cell of its
// own width plus its side bearings' gap.
GlyphCell RenderCell(void* face, char32_t code, const GlyphStyle& style);
// Places the ink in a cell of the given advance instead (0: the cell the ink makes), sharing
// out the room before and after it as the design's side bearings do.
void PlaceInk(GlyphCell& cell, int advance);

struct SizedFont {
  void* face = nullptr;  // FT_Face, or none when no font file could be loaded at all
  void* size = nullptr;  // FT_Size of this font on its face, which fonts of one file share
  std::string family;
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int averageWidth = 0;
  int maxWidth = 0;
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool fixedPitch = false;
  bool synthBold = false;
  bool synthItalic = false;
  bool overstrike = false;  // bold drawn one pixel wider, where the face's stems come out thin
  int underlineOffset = 1;  // below the baseline
  int lineThickness = 1;
  int figureAdvance = -1;  // one cell for all digits where the face gives them one width; 0 none
  std::unordered_map<char32_t, Glyph> glyphs;
  int Height() const { return ascent + descent; }
};

// The realised font of the DC's selected font (resolved and cached on first use).
SizedFont* FontOf(Dc& dc);
const Glyph& GlyphOf(SizedFont* font, char32_t code);

// A text of count bytes (count < 0: up to its NUL) as characters: UTF-8 where the text is valid
// UTF-8, otherwise Windows-1252 bytes.
std::u32string DecodeText(const char* text, int count);
int TextWidth(SizedFont* font, const std::u32string& text);

// Draws the characters with their pen origin at (x, baseline) in surface coordinates.
void DrawGlyphs(Surface& surface, const RECT& clip, SizedFont* font, const std::u32string& text,
                int x, int baseline, uint32_t value, const INT* dx);

}  // namespace taviro::gdi
