// Text output and measurement: TextOut, ExtTextOut, extents and metrics.
#include "platform/gdi/fonts.h"

#include <cstring>

namespace taviro::gdi {
namespace {

// Turns byte strings into code points and paints or measures them glyph by glyph. ExtTextOut
// decodes the text, finds its width, places the baseline by the alignment flags, fills backgrounds
// and then calls DrawGlyphs; TextOut forwards to it. GetTextExtentExPoint uses the same decoding
// and glyph advances, so measured and drawn widths agree unless the caller passes dx. The table
// here serves bytes 0x80 to 0x9F when text is not valid UTF-8.
const char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Stops at the first malformed sequence, leaving what it has decoded so far in out. Each following
// byte adds 6 bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
bool DecodeUtf8(const unsigned char* s, size_t n, std::u32string* out) {
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text fails here, before the loop below could read past
    // n.
    if (extra < 0 || i + static_cast<size_t>(extra) >= n) return false;
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (s[i + k] & 0x3F);
    }
    static const char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past the Unicode range. C0 80 decodes to 0,
    // below the 0x80 that a two-byte form must reach.
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    out->push_back(code);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

}  // namespace

// A negative count means zero-terminated text. One malformed sequence makes the whole text be read
// as single bytes, so the result never mixes encodings, and it never has more characters than the
// text has bytes.
std::u32string DecodeText(const char* text, int count) {
  std::u32string result;
  if (!text) return result;
  size_t n = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  if (DecodeUtf8(s, n, &result)) return result;
  // The failed attempt may have left characters behind, which would then appear twice.
  result.clear();
  for (size_t i = 0; i < n; ++i)
    result.push_back(s[i] >= 0x80 && s[i] < 0xA0 ? kWindows1252[s[i] - 0x80] : s[i]);
  return result;
}

int TextWidth(SizedFont* font, const std::u32string& text) {
  int width = 0;
  for (char32_t c : text) width += GlyphOf(font, c).advance;
  return width;
}

// Pixels are written with no check against the surface, so clip must lie inside it. Any non-zero
// ink byte sets the pixel to value, without blending.
void DrawGlyphs(Surface& surface, const RECT& clip, SizedFont* font, const std::u32string& text,
                int x, int baseline, uint32_t value, const INT* dx) {
  int pen = x;
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = GlyphOf(font, text[i]);
    int left = pen + glyph.left, top = baseline - glyph.top;
    for (int gy = 0; gy < glyph.rows; ++gy) {
      int sy = top + gy;
      if (sy < clip.top || sy >= clip.bottom) continue;
      const uint8_t* ink = glyph.ink.data() + static_cast<size_t>(gy) * glyph.width;
      uint32_t* row = surface.pixels.data() + static_cast<size_t>(sy) * surface.width;
      for (int gx = 0; gx < glyph.width; ++gx) {
        int sx = left + gx;
        if (ink[gx] && sx >= clip.left && sx < clip.right) row[sx] = value;
      }
    }
    // dx replaces the glyph's own advance, one distance per decoded character. After the loop pen
    // marks the end of the text, where underline and strike-out stop.
    pen += dx ? dx[i] : glyph.advance;
  }
  auto line = [&](int y) {
    for (int t = 0; t < font->lineThickness; ++t) {
      int sy = y + t;
      if (sy < clip.top || sy >= clip.bottom) continue;
      for (int sx = x < clip.left ? clip.left : x; sx < pen && sx < clip.right; ++sx)
        surface.pixels[static_cast<size_t>(sy) * surface.width + sx] = value;
    }
  };
  if (font->underline) line(baseline + font->underlineOffset);
  if (font->strikeOut) line(baseline - font->ascent / 3);
}

}  // namespace taviro::gdi

using namespace taviro::gdi;

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const INT* dx) {
  Dc* dc = ToDc(hdc);
  if (!dc) return FALSE;
  Surface* surface = Target(*dc);
  if (!surface) return FALSE;
  SizedFont* font = FontOf(*dc);
  std::u32string chars = text ? DecodeText(text, static_cast<int>(count)) : std::u32string();
  RECT clip = ClipRect(*dc);
  RECT box{};
  if (rect) {
    POINT a = ToSurface(*dc, rect->left, rect->top), b = ToSurface(*dc, rect->right, rect->bottom);
    box = RECT{a.x, a.y, b.x, b.y};
  }
  // This fill comes before the return for empty text, so a call without text can paint a plain
  // rectangle in the background colour.
  if ((options & ETO_OPAQUE) && rect) {
    RECT fill = Intersect(box, clip);
    if (!Empty(fill))
      FillValue(*surface, fill, ColourValue(*dc, dc->state.bkColour), PATCOPY,
                ValueMask(TargetBits(*dc)));
  }
  if ((options & ETO_CLIPPED) && rect) clip = Intersect(clip, box);
  if (chars.empty()) return TRUE;

  int width = 0;
  if (dx && chars.size() <= count) {
    for (size_t i = 0; i < chars.size(); ++i) width += dx[i];
  } else {
    dx = nullptr;
    width = TextWidth(font, chars);
  }
  UINT align = dc->state.textAlign;
  // The current position replaces the caller's x and y.
  if (align & TA_UPDATECP) {
    x = dc->state.position.x;
    y = dc->state.position.y;
  }
  int left = x;
  // TA_CENTER contains the bit of TA_RIGHT, so it is compared in full and first. With x 100 and
  // width 40, centred text starts at 80 and right-aligned text at 60.
  if ((align & TA_CENTER) == TA_CENTER)
    left = x - width / 2;
  else if (align & TA_RIGHT)
    left = x - width;
  // TA_BASELINE likewise contains TA_BOTTOM. With y 50, ascent 12 and descent 4, the baseline is
  // 62 by default, 50 for TA_BASELINE and 46 for TA_BOTTOM.
  int baseline = y + font->ascent;
  if ((align & TA_BASELINE) == TA_BASELINE)
    baseline = y;
  else if (align & TA_BOTTOM)
    baseline = y - font->descent;
  if (align & TA_UPDATECP) {
    // Centred text leaves the current position's x where it was.
    if ((align & TA_CENTER) != TA_CENTER)
      dc->state.position.x = (align & TA_RIGHT) ? x - width : x + width;
  }
  POINT origin = ToSurface(*dc, left, baseline);
  if (dc->state.bkMode == OPAQUE && !(options & ETO_OPAQUE)) {
    // The cell must be filled before DrawGlyphs runs, or it would cover the text.
    RECT cell = Intersect(
        clip, RECT{origin.x, origin.y - font->ascent, origin.x + width, origin.y + font->descent});
    if (!Empty(cell))
      FillValue(*surface, cell, ColourValue(*dc, dc->state.bkColour), PATCOPY,
                ValueMask(TargetBits(*dc)));
  }
  DrawGlyphs(*surface, clip, font, chars, origin.x, origin.y,
             ColourValue(*dc, dc->state.textColour), dx);
  return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
  // ExtTextOut would take a negative count, cast to UINT and back, as a request to measure up to
  // the terminating zero.
  if (count < 0) return FALSE;
  return ExtTextOut(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

// The loop runs on past maxExtent because size reports the whole text. Advances of 5, 7 and 6 give
// extents 5, 12 and 18; a maxExtent of 12 then gives a fit of 2.
BOOL GetTextExtentExPoint(HDC hdc, LPCSTR text, int count, int maxExtent, int* fit, int* extents,
                          LPSIZE size) {
  Dc* dc = ToDc(hdc);
  if (!dc || count < 0 || (!text && count > 0)) return FALSE;
  SizedFont* font = FontOf(*dc);
  std::u32string chars = DecodeText(text ? text : "", count);
  int width = 0, fitted = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    width += GlyphOf(font, chars[i]).advance;
    if (extents) extents[i] = width;
    if (width <= maxExtent) fitted = static_cast<int>(i) + 1;
  }
  if (fit) *fit = fitted;
  if (size) *size = SIZE{width, font->Height()};
  return TRUE;
}

// The maxExtent of 0 has no effect, as no fit is asked for.
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  if (!size) return FALSE;
  return GetTextExtentExPoint(hdc, text, count, 0, nullptr, nullptr, size);
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics) {
  Dc* dc = ToDc(hdc);
  if (!dc || !metrics) return FALSE;
  SizedFont* font = FontOf(*dc);
  TEXTMETRIC m{};
  m.tmHeight = font->Height();
  m.tmAscent = font->ascent;
  m.tmDescent = font->descent;
  m.tmInternalLeading = font->internalLeading;
  m.tmExternalLeading = font->externalLeading;
  m.tmAveCharWidth = font->averageWidth;
  m.tmMaxCharWidth = font->maxWidth;
  m.tmWeight = font->weight;
  m.tmDigitizedAspectX = 96;
  m.tmDigitizedAspectY = 96;
  m.tmFirstChar = 0x20;
  m.tmLastChar = 0xFF;
  m.tmDefaultChar = 0x1F;
  m.tmBreakChar = 0x20;
  m.tmItalic = font->italic;
  m.tmUnderlined = font->underline;
  m.tmStruckOut = font->strikeOut;
  // TMPF_FIXED_PITCH, despite its name, marks a variable-pitch font in Windows, hence the inverted
  // test. The mask 0xF0 keeps the family and drops the requested pitch bits.
  m.tmPitchAndFamily =
      static_cast<BYTE>((font->fixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                        (dc->state.font ? dc->state.font->log.lfPitchAndFamily & 0xF0 : FF_SWISS));
  m.tmCharSet = dc->state.font ? dc->state.font->log.lfCharSet : ANSI_CHARSET;
  *metrics = m;
  return TRUE;
}
