// DrawText: lines, word breaks, alignment in a rectangle, tabs, ellipsis and "&" mnemonics.
#include "platform/gdi/fonts.h"

#include <vector>

namespace taviro::gdi {
namespace {

// Lays text out as a list of lines, then either measures it or draws it. DrawText decodes the
// string, splits it at line ends and passes each piece through StripPrefixes, then through
// BreakLine and Ellipsise as the format flags ask. Layout supplies the widths for breaking,
// shortening, measuring and drawing, so these steps agree. Mnemonic marks are indexes into a
// line's stripped text, and have to be shifted whenever that text is cut from the front.
struct Line {
  std::u32string text;
  std::vector<size_t> underlined;  // characters after a single "&"
};

// Removes the "&" prefixes of one line: "&&" gives "&", "&x" underlines x.
Line StripPrefixes(const std::u32string& raw, bool prefixes) {
  Line line;
  for (size_t i = 0; i < raw.size(); ++i) {
    // "&File && E&xit" gives "File & Exit" with marks 0 and 8. A single "&" at the very end is
    // dropped and marks nothing.
    if (prefixes && raw[i] == U'&') {
      if (i + 1 < raw.size() && raw[i + 1] == U'&') {
        line.text.push_back(U'&');
        ++i;
      } else if (i + 1 < raw.size()) {
        // The marked character is not pushed yet, so the current size is the index it will get.
        line.underlined.push_back(line.text.size());
      }
      continue;
    }
    line.text.push_back(raw[i]);
  }
  return line;
}

struct Layout {
  SizedFont* font;
  bool expandTabs;
  int Advance(char32_t c, int pen) const {
    if (c == U'\t' && expandTabs) {
      // The fallback to 1 keeps the modulo below from dividing by zero. With an average width of 6
      // the stops are 48 apart: a tab at pen 50 advances 46 to reach 96, and one already on a stop
      // moves a full 48.
      int stop = 8 * (font->averageWidth > 0 ? font->averageWidth : 1);
      return stop - pen % stop;
    }
    return GlyphOf(font, c).advance;
  }
  int Width(const std::u32string& text) const {
    int pen = 0;
    // Summed from left to right because a tab's advance depends on the pen position it starts
    // from.
    for (char32_t c : text) pen += Advance(c, pen);
    return pen;
  }
};

// Greedy breaking at spaces; a word wider than the room stays whole on its own line.
void BreakLine(const Line& line, const Layout& layout, int room, std::vector<Line>* out) {
  size_t start = 0;
  const std::u32string& t = line.text;
  while (true) {
    while (start < t.size() && start > 0 && t[start] == U' ') ++start;
    // With 6-pixel characters and a room of 40, "Save all files" overflows at index 6, goes back
    // to the space at 4 and yields "Save"; "all" and "files" follow.
    size_t end = start, lastBreak = std::u32string::npos;
    int pen = 0;
    while (end < t.size()) {
      int advance = layout.Advance(t[end], pen);
      if (t[end] == U' ') lastBreak = end;
      // A space may hang over the edge, and the first character of a piece is accepted whatever
      // its width.
      if (pen + advance > room && end > start && t[end] != U' ') {
        if (lastBreak != std::u32string::npos && lastBreak > start) end = lastBreak;
        break;
      }
      pen += advance;
      ++end;
    }
    if (end < t.size() && end == start) end = start + 1;  // always make progress
    Line piece;
    // Spaces before a break are cut, while the last piece keeps its own.
    size_t trimmed = end;
    while (trimmed > start && t[trimmed - 1] == U' ' && end < t.size()) --trimmed;
    piece.text = t.substr(start, trimmed - start);
    for (size_t u : line.underlined)
      if (u >= start && u < trimmed) piece.underlined.push_back(u - start);
    // An empty line also reaches this point and adds an empty piece, so blank lines keep their
    // height.
    out->push_back(std::move(piece));
    if (end >= t.size()) return;
    start = end;
  }
}

// The dots are added even when they alone exceed the room. With 6-pixel characters and a room of
// 40, "Documents" becomes "Doc...", 36 pixels wide.
void Ellipsise(Line* line, const Layout& layout, int room) {
  if (layout.Width(line->text) <= room) return;
  const std::u32string dots = U"...";
  while (!line->text.empty() && layout.Width(line->text + dots) > room) line->text.pop_back();
  line->text += dots;
}

}  // namespace
}  // namespace taviro::gdi

using namespace taviro::gdi;

int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  Dc* dc = ToDc(hdc);
  if (!dc || !rect || !text) return 0;
  SizedFont* font = FontOf(*dc);
  Layout layout{font, (format & DT_EXPANDTABS) != 0};
  std::u32string chars = DecodeText(text, count);
  bool single = (format & DT_SINGLELINE) != 0;
  bool prefixes = !(format & DT_NOPREFIX);
  int room = rect->right - rect->left;

  // Starts with one line, so empty text still has the height of a line.
  std::vector<std::u32string> raw(1);
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    if (c == U'\r' || c == U'\n') {
      if (single) continue;
      // A CR LF pair ends one line, not two; either character alone ends a line as well.
      if (c == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') ++i;
      raw.emplace_back();
      continue;
    }
    raw.back().push_back(c);
  }
  std::vector<Line> lines;
  for (const std::u32string& r : raw) {
    Line line = StripPrefixes(r, prefixes);
    if ((format & DT_WORDBREAK) && !single)
      BreakLine(line, layout, room, &lines);
    else
      lines.push_back(std::move(line));
  }
  if (format & DT_END_ELLIPSIS)
    for (Line& line : lines) Ellipsise(&line, layout, room);

  int lineHeight = font->Height() + ((format & DT_EXTERNALLEADING) ? font->externalLeading : 0);
  int total = lineHeight * static_cast<int>(lines.size());
  int top = rect->top;
  if (single && (format & DT_VCENTER))
    top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  else if (single && (format & DT_BOTTOM))
    top = rect->bottom - lineHeight;
  // Distance from the rectangle's top to the bottom of the last line. A 16-pixel line centred in a
  // height of 30 starts at 7 and gives 23.
  int result = (top - rect->top) + total;

  // Measuring changes only the right and bottom edges, and returns before a surface is needed.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) {
      int w = layout.Width(line.text);
      if (w > widest) widest = w;
    }
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total;
    return total;
  }

  Surface* surface = Target(*dc);
  if (!surface) return 0;
  RECT clip = ClipRect(*dc);
  if (!(format & DT_NOCLIP)) {
    POINT a = ToSurface(*dc, rect->left, rect->top), b = ToSurface(*dc, rect->right, rect->bottom);
    clip = Intersect(clip, RECT{a.x, a.y, b.x, b.y});
  }
  uint32_t ink = ColourValue(*dc, dc->state.textColour);
  uint32_t mask = ValueMask(TargetBits(*dc));
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    // Worked out once per line, then used for the alignment, the glyph positions and the
    // underlines, so the three cannot drift apart.
    std::vector<INT> advances;
    int pen = 0;
    for (char32_t c : line.text) {
      advances.push_back(layout.Advance(c, pen));
      pen += advances.back();
    }
    int width = pen;
    int left = rect->left;
    if (format & DT_CENTER)
      left = rect->left + (room - width) / 2;
    else if (format & DT_RIGHT)
      left = rect->right - width;
    POINT origin = ToSurface(*dc, left, top + static_cast<int>(n) * lineHeight);
    // The background has to go down before the glyphs, or it would cover their ink. It spans the
    // line's own width, not the whole rectangle.
    if (dc->state.bkMode == OPAQUE) {
      RECT cell =
          Intersect(clip, RECT{origin.x, origin.y, origin.x + width, origin.y + lineHeight});
      if (!Empty(cell))
        FillValue(*surface, cell, ColourValue(*dc, dc->state.bkColour), PATCOPY, mask);
    }
    int baseline = origin.y + font->ascent;
    // Tabs are drawn as spaces in a copy of equal length, so each character still matches its
    // entry in advances.
    std::u32string shown = line.text;
    for (char32_t& c : shown)
      if (c == U'\t') c = U' ';
    DrawGlyphs(*surface, clip, font, shown, origin.x, baseline, ink, advances.data());
    if (format & DT_HIDEPREFIX) continue;
    for (size_t u : line.underlined) {
      // Ellipsise shortens the text but leaves the marks alone; one past the end would read beyond
      // advances.
      if (u >= line.text.size()) continue;
      int x0 = origin.x;
      for (size_t k = 0; k < u; ++k) x0 += advances[k];
      int y = baseline + font->underlineOffset;
      if (y < clip.top || y >= clip.bottom) continue;
      for (int x = x0; x < x0 + advances[u]; ++x)
        if (x >= clip.left && x < clip.right)
          surface->pixels[static_cast<size_t>(y) * surface->width + x] = ink;
    }
  }
  return result;
}
