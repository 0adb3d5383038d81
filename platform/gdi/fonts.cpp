// Fonts: LOGFONTs matched to faces with fontconfig, sized and rendered with FreeType in
// monochrome in cells of whole pixels (glyph_cells.cpp), the crisp look of the classic screen
// fonts. Faces, sizes and glyphs are cached for the whole run.
#include "platform/gdi/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <memory>
#include <new>
#include <strings.h>

namespace taviro::gdi {
namespace {

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return library;
}

// Faces of the classic screen that this system stands in for, by the faces installed with it.
const char* SubstituteFamily(const LOGFONT& log) {
  static const char* const kSans[] = {
      "MS Sans Serif", "Ms Sans Serif", "MS Shell Dlg",         "MS Shell Dlg 2", "System",
      "Helv",          "Arial",         "Microsoft Sans Serif", "Tahoma",         "Small Fonts"};
  static const char* const kSerif[] = {"Times New Roman", "MS Serif", "Tms Rmn", "Times"};
  static const char* const kMono[] = {"Courier New", "Courier", "Terminal", "Fixedsys"};
  const char* face = log.lfFaceName;
  if (face[0]) {
    for (const char* n : kSans)
      if (strcasecmp(face, n) == 0) return "Liberation Sans";
    for (const char* n : kSerif)
      if (strcasecmp(face, n) == 0) return "Liberation Serif";
    for (const char* n : kMono)
      if (strcasecmp(face, n) == 0) return "Liberation Mono";
    return face;
  }
  int family = log.lfPitchAndFamily & 0xF0;
  if (family == FF_ROMAN) return "Liberation Serif";
  if (family == FF_MODERN || (log.lfPitchAndFamily & 3) == FIXED_PITCH) return "Liberation Mono";
  return "Liberation Sans";
}

// Faces that are bitmap fonts on the classic screen. Their substitute keeps the classic cell
// height but is drawn at the size where its letters are as wide as the classic face's (an
// average of 6 pixels in the 13-pixel cell of the 8-point dialog font), so that texts fit the
// room that dialog templates give them; a scalable face at the full size is wider.
bool IsClassicScreenFace(const LOGFONT& log) {
  static const char* const kBitmapSans[] = {"MS Sans Serif", "MS Shell Dlg", "Helv", "System"};
  for (const char* n : kBitmapSans)
    if (strcasecmp(log.lfFaceName, n) == 0) return true;
  return false;
}

struct FaceFile {
  std::string path;
  int index = 0;
  std::string family;
  bool bold = false;
  bool italic = false;
};

bool MatchFace(const std::string& family, bool bold, bool italic, FaceFile* out) {
  static bool ready = FcInit() == FcTrue;
  if (!ready) return false;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  FcChar8* name = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
  if (found) {
    out->path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
      out->family = reinterpret_cast<const char*>(name);
    out->index = index;
    out->bold = weight >= FC_WEIGHT_DEMIBOLD;
    out->italic = slant != FC_SLANT_ROMAN;
  }
  FcPatternDestroy(match);
  return found;
}

FT_Face OpenFace(const FaceFile& file) {
  FT_Library library = Library();
  FT_Face face = nullptr;
  if (!library || FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    return nullptr;
  }
  return face;
}

// One face for each font file: every face maps its whole file, so fonts of one file at several
// sizes share it, each with a size object of its own.
FT_Face SharedFace(const FaceFile& file) {
  static std::map<std::pair<std::string, int>, FT_Face> faces;
  auto key = std::make_pair(file.path, file.index);
  auto it = faces.find(key);
  if (it != faces.end()) return it->second;
  FT_Face face = OpenFace(file);
  faces.emplace(key, face);
  return face;
}

// The font's face at the font's size; the face's other fonts keep their own.
FT_Face ActiveFace(const SizedFont* font) {
  FT_Face face = static_cast<FT_Face>(font->face);
  if (face && font->size) FT_Activate_Size(static_cast<FT_Size>(font->size));
  return face;
}

// Whether the average advance of the 52 letters "A".."Z", "a".."z" at the face's current size,
// in the cells drawn, is no more than target. No advance is negative, so the sum only grows:
// once it is too large the size is known to be too wide, and the widest letters come first
// so that a size too wide is known after a few of them. known holds the advances measured
// before at this size of this face, widest first, and takes those measured now.
bool LettersFit(FT_Face face, double target, std::vector<int>* known) {
  static const char kWidestFirst[] = "MWmwQGOCDHNUKABRVXYZEPTSLFJIqgdbpnhuoaekvxyzscfjtrli";
  static_assert(sizeof kWidestFirst == 52 + 1);
  long sum = 0;
  for (size_t i = 0; i < 52; ++i) {
    if (i == known->size()) {
      unsigned char letter = static_cast<unsigned char>(kWidestFirst[i]);
      known->push_back(RenderCell(face, letter, GlyphStyle{}).glyph.advance);
    }
    sum += (*known)[i];
    if (sum / 52.0 > target) return false;
  }
  return sum / 52.0 <= target;
}

// The letters' advances measured at each size of a face file (its path, index and size):
// classic faces of neighbouring cells try the same sizes.
std::map<std::string, std::vector<int>>& LetterAdvances() {
  static std::map<std::string, std::vector<int>> advances;
  return advances;
}

// The whole-pixel em size at which a classic face's substitute matches the classic letter
// width for a cell of that height: the largest one not wider than 6/13 of the cell. Measured
// with the regular weight, so that bold and regular texts keep one size.
int ClassicEm(FT_Face face, const std::string& family, int cell) {
  static std::map<std::string, int> chosen;
  std::string key = family + "|" + std::to_string(cell);
  auto it = chosen.find(key);
  if (it != chosen.end()) return it->second;
  FT_Face measured = face;
  FaceFile regular;
  FT_Face own = nullptr;
  if (MatchFace(family, false, false, &regular) && (own = OpenFace(regular))) measured = own;
  double target = cell * 6.0 / 13.0 + 0.1;
  int em = cell;
  for (int size = cell; size >= (cell * 3 + 4) / 5; --size) {
    em = size;
    FT_Set_Pixel_Sizes(measured, 0, static_cast<FT_UInt>(size));
    // Only the regular face's own file is known by name; the fallback is measured afresh.
    std::vector<int> unnamed;
    std::vector<int>* known = &unnamed;
    if (own) {
      known = &LetterAdvances()[regular.path + "|" + std::to_string(regular.index) + "|" +
                                std::to_string(size)];
    }
    if (LettersFit(measured, target, known)) break;
  }
  if (own) FT_Done_Face(own);
  chosen.emplace(key, em);
  return em;
}

void SetMetrics(SizedFont* font, const LOGFONT& log) {
  FT_Face face = static_cast<FT_Face>(font->face);
  int cell = log.lfHeight > 0 ? log.lfHeight : (log.lfHeight == 0 ? 13 : 0);
  if (!face) {
    int height = cell ? cell : -log.lfHeight;
    font->ascent = height * 4 / 5;
    font->descent = height - font->ascent;
    font->averageWidth = font->maxWidth = height / 2;
    return;
  }
  double upem = face->units_per_EM ? face->units_per_EM : 2048;
  double winAscent = face->ascender, winDescent = -face->descender, lineGap = 0;
  double averageUnits = 0;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    winAscent = os2->usWinAscent;
    winDescent = os2->usWinDescent;
    averageUnits = os2->xAvgCharWidth;
  }
  if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
    double extra = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
    lineGap = extra > 0 ? extra : 0;
  }
  double em = cell ? cell * upem / (winAscent + winDescent) : -log.lfHeight;
  double scale = em / upem;
  font->ascent = static_cast<int>(std::lround(winAscent * scale));
  font->descent = cell ? cell - font->ascent : static_cast<int>(std::lround(winDescent * scale));
  if (IsClassicScreenFace(log)) {
    // The classic cell: a character height asked for is 11/13 of it, as in the bitmap face.
    int classicCell = cell ? cell : static_cast<int>(std::lround(-log.lfHeight * 13.0 / 11.0));
    if (classicCell < 1) classicCell = 1;
    font->ascent =
        static_cast<int>(std::lround(classicCell * winAscent / (winAscent + winDescent)));
    font->descent = classicCell - font->ascent;
    em = ClassicEm(face, font->family, classicCell);
    scale = em / upem;
  }
  font->internalLeading = font->Height() - static_cast<int>(std::lround(em));
  if (font->internalLeading < 0) font->internalLeading = 0;
  font->externalLeading = static_cast<int>(std::lround(lineGap * scale));
  double average = averageUnits * scale;
  double xEm = em;
  if (log.lfWidth > 0 && average > 0) {
    xEm = em * log.lfWidth / average;
    average = log.lfWidth;
  }
  FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(std::lround(xEm * 64)),
                   static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);
  font->maxWidth = static_cast<int>(std::lround(face->max_advance_width * xEm / upem));
  font->underlineOffset = static_cast<int>(std::lround(-face->underline_position * scale));
  if (font->underlineOffset < 1) font->underlineOffset = 1;
  font->lineThickness = static_cast<int>(std::lround(face->underline_thickness * scale));
  if (font->lineThickness < 1) font->lineThickness = 1;
  font->averageWidth = average > 0 ? static_cast<int>(std::lround(average)) : 0;
  if (font->averageWidth == 0) font->averageWidth = GlyphOf(font, U'x').advance;
}

std::map<std::string, std::unique_ptr<SizedFont>>& SizedFonts() {
  static std::map<std::string, std::unique_ptr<SizedFont>> fonts;
  return fonts;
}

SizedFont* Realise(const LOGFONT& log) {
  bool bold = log.lfWeight >= FW_SEMIBOLD;
  bool italic = log.lfItalic != 0;
  FaceFile file;
  std::string family = SubstituteFamily(log);
  bool found =
      MatchFace(family, bold, italic, &file) || MatchFace("DejaVu Sans", bold, italic, &file);
  if (!found) {
    file.path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    file.family = "DejaVu Sans";
  }
  char key[600];
  std::snprintf(key, sizeof key, "%s|%d|%ld|%ld|%d%d%d%d%d", file.path.c_str(), file.index,
                static_cast<long>(log.lfHeight), static_cast<long>(log.lfWidth), bold, italic,
                log.lfUnderline != 0, log.lfStrikeOut != 0, IsClassicScreenFace(log));
  auto& fonts = SizedFonts();
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second.get();
  auto font = std::make_unique<SizedFont>();
  font->face = SharedFace(file);
  if (!font->face && file.family != "DejaVu Sans") {
    FaceFile fallback;
    if (MatchFace("DejaVu Sans", bold, italic, &fallback)) {
      file = fallback;
      font->face = SharedFace(file);
    }
  }
  FT_Size size = nullptr;
  if (font->face && FT_New_Size(static_cast<FT_Face>(font->face), &size) == 0) font->size = size;
  ActiveFace(font.get());
  font->family = file.family;
  font->weight = log.lfWeight ? log.lfWeight : FW_NORMAL;
  font->italic = italic;
  font->underline = log.lfUnderline != 0;
  font->strikeOut = log.lfStrikeOut != 0;
  font->synthBold = bold && !file.bold;
  font->synthItalic = italic && !file.italic;
  if (font->face) font->fixedPitch = FT_IS_FIXED_WIDTH(static_cast<FT_Face>(font->face));
  SetMetrics(font.get(), log);
  // Small sizes hint a bold face's stems to one pixel in monochrome, which reads as regular:
  // strike such bold once more, one pixel to the right, as the classic screen does.
  if (bold && font->face && GlyphOf(font.get(), U'l').width < 2) {
    font->overstrike = true;
    font->glyphs.clear();
  }
  SizedFont* result = font.get();
  fonts.emplace(key, std::move(font));
  return result;
}

GlyphStyle StyleOf(const SizedFont* font) {
  GlyphStyle style;
  style.synthBold = font->synthBold;
  style.synthItalic = font->synthItalic;
  if (style.synthBold) {
    FT_Face face = static_cast<FT_Face>(font->face);
    style.boldStrength = std::max<long>(64, face->size->metrics.y_ppem * 64 / 24);
  }
  return style;
}

bool IsFigure(char32_t code) {
  return code >= U'0' && code <= U'9';
}

// Figures of equal design width (as most faces have them, for columns of numbers) share the
// widest of their cells, so numbers keep their width whatever their digits.
int FigureAdvance(SizedFont* font, const GlyphStyle& style) {
  if (font->figureAdvance >= 0) return font->figureAdvance;
  int widest = 0;
  double design = -1;
  bool equal = true;
  for (char32_t d = U'0'; d <= U'9'; ++d) {
    GlyphCell cell = RenderCell(font->face, d, style);
    if (design >= 0 && std::fabs(cell.design - design) > 0.01) equal = false;
    design = cell.design;
    widest = std::max(widest, cell.glyph.advance);
  }
  font->figureAdvance = equal ? widest : 0;
  return font->figureAdvance;
}

Glyph Render(SizedFont* font, char32_t code) {
  FT_Face face = ActiveFace(font);
  if (!face) {
    Glyph glyph;
    glyph.advance = font->averageWidth;
    return glyph;
  }
  GlyphStyle style = StyleOf(font);
  GlyphCell cell = RenderCell(face, code, style);
  // A fixed-pitch face keeps its one advance; its ink is placed inside.
  if (font->fixedPitch)
    PlaceInk(cell, cell.hinted);
  else if (IsFigure(code) && FigureAdvance(font, style) > 0)
    PlaceInk(cell, font->figureAdvance);
  Glyph glyph = std::move(cell.glyph);
  if (!font->overstrike) return glyph;
  // The classic synthesised bold: the ink struck twice, one pixel apart.
  if (glyph.width > 0) {
    std::vector<uint8_t> wider(static_cast<size_t>(glyph.width + 1) * glyph.rows, 0);
    for (int y = 0; y < glyph.rows; ++y)
      for (int x = 0; x < glyph.width; ++x) {
        uint8_t bit = glyph.ink[static_cast<size_t>(y) * glyph.width + x];
        wider[static_cast<size_t>(y) * (glyph.width + 1) + x] |= bit;
        wider[static_cast<size_t>(y) * (glyph.width + 1) + x + 1] |= bit;
      }
    glyph.ink = std::move(wider);
    ++glyph.width;
  }
  ++glyph.advance;
  return glyph;
}

}  // namespace

SizedFont* FontOf(Dc& dc) {
  Font* font = dc.state.font ? dc.state.font : StockFont(SYSTEM_FONT);
  if (!font->sized) font->sized = Realise(font->log);
  return font->sized;
}

const Glyph& GlyphOf(SizedFont* font, char32_t code) {
  auto it = font->glyphs.find(code);
  if (it != font->glyphs.end()) return it->second;
  return font->glyphs.emplace(code, Render(font, code)).first->second;
}

}  // namespace taviro::gdi

using namespace taviro::gdi;

HFONT CreateFontIndirect(const LOGFONT* log) {
  if (!log) return nullptr;
  Font* font = new (std::nothrow) Font;
  if (!font) return nullptr;
  font->kind = OBJ_FONT;
  font->log = *log;
  font->log.lfFaceName[LF_FACESIZE - 1] = '\0';
  return static_cast<HFONT>(Register(font));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
  LOGFONT log{};
  log.lfHeight = height;
  log.lfWidth = width;
  log.lfEscapement = escapement;
  log.lfOrientation = orientation;
  log.lfWeight = weight;
  log.lfItalic = static_cast<BYTE>(italic != 0);
  log.lfUnderline = static_cast<BYTE>(underline != 0);
  log.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
  log.lfCharSet = static_cast<BYTE>(charSet);
  log.lfOutPrecision = static_cast<BYTE>(outPrecision);
  log.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  log.lfQuality = static_cast<BYTE>(quality);
  log.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (faceName) std::strncpy(log.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&log);
}
