// HALFTONE stretching as a box filter: every destination pixel averages the source area it
// covers, each source pixel weighted by the part of it that lies under the destination pixel.
// Shrinking a large picture so keeps its detail as an even colour instead of dropping rows and
// columns; enlarging gives each destination pixel the mix of the (at most two) source pixels
// under it. Integer weights keep the sums exact.
#include "platform/gdi/nearest_entry.h"
#include "platform/gdi/objects.h"

#include <new>
#include <vector>

namespace taviro::gdi {
namespace {

// The source pixels under each destination pixel of one axis: destination pixel i covers
// [i * source, (i + 1) * source) and source pixel j covers [j * dest, (j + 1) * dest), both in
// units of 1 / (source * dest) of the whole span, so the weights of one pixel sum to source.
struct Axis {
  std::vector<int> first;  // per destination pixel: index of its first source pixel
  std::vector<int> start;  // per destination pixel: its first weight in weights
  std::vector<uint32_t> weights;
};

bool MakeAxis(int dest, int source, int from, int to, Axis* axis) {
  try {
    axis->first.resize(static_cast<size_t>(to - from));
    axis->start.resize(static_cast<size_t>(to - from) + 1);
    axis->weights.clear();
    axis->weights.reserve(static_cast<size_t>(to - from) * 3);
    for (int i = from; i < to; ++i) {
      long long begin = static_cast<long long>(i) * source;
      long long end = begin + source;
      int j0 = static_cast<int>(begin / dest);
      int j1 = static_cast<int>((end - 1) / dest);
      axis->first[static_cast<size_t>(i - from)] = j0;
      axis->start[static_cast<size_t>(i - from)] = static_cast<int>(axis->weights.size());
      for (int j = j0; j <= j1; ++j) {
        long long a = static_cast<long long>(j) * dest, b = a + dest;
        long long covered = (b < end ? b : end) - (a > begin ? a : begin);
        axis->weights.push_back(static_cast<uint32_t>(covered));
      }
    }
    axis->start[static_cast<size_t>(to - from)] = static_cast<int>(axis->weights.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Source pixels outside the source's bounds repeat its edge pixels.
inline int Clamp(int v, int low, int high) {
  return v < low ? low : (v >= high ? high - 1 : v);
}

// Colours of the display's device values, as the screen shows them now.
struct RgbOf {
  bool direct = false;  // 24 and 32 bits: the value is the colour
  uint32_t table[256] = {};
  // The same colours with red, green and blue 21 bits apart: one multiplication weighs all
  // three, and sums of up to 2^21 - 1 a channel stay apart.
  uint64_t spread[256] = {};
  explicit RgbOf(int bits) {
    direct = bits == 24 || bits == 32;
    if (bits > 8) return;
    for (uint32_t v = 0; v < 256; ++v) {
      table[v] = DeviceToRgb(v);
      spread[v] = uint64_t{(table[v] >> 16) & 0xFF} << 42 | uint64_t{(table[v] >> 8) & 0xFF} << 21 |
                  (table[v] & 0xFF);
    }
  }
  uint32_t operator()(uint32_t value) const {
    if (direct) return value & 0xFFFFFF;
    if (value < 256) return table[value];
    return DeviceToRgb(value);
  }
};

// The colours of one source row, indexed by the source's columns.
struct ColourRow {
  const uint32_t* rgb = nullptr;   // colours themselves, or null
  const uint8_t* bytes = nullptr;  // else one device value a byte, turned through table
  const uint32_t* table = nullptr;
};

// Row y of the source from column x, count wide: where it lies when its values are colours or
// bytes for the table, else turned into colours in buffer.
ColourRow ReadColourRow(const SourcePixels& from, const RgbOf& rgbOf, int y, int x, int count,
                        uint32_t* buffer) {
  ColourRow row;
  if (rgbOf.direct) {
    row.rgb = from.Row(y, x, count, buffer) - x;
  } else if (from.narrow != nullptr && from.narrow->narrowBytes == 1) {
    row.bytes = NarrowRow(const_cast<Bitmap&>(*from.narrow), y);  // only read
    row.table = rgbOf.table;
  } else {
    const uint32_t* in = from.Row(y, x, count, buffer);
    for (int i = 0; i < count; ++i) buffer[i] = rgbOf(in[i]);
    row.rgb = buffer - x;
  }
  return row;
}

// A row of bytes filtered across through RgbOf::spread, while no channel's sum (at most 255 x
// the source's width) reaches 2^21.
constexpr int kMaxSpreadWidth = ((1 << 21) - 1) / 255;

void FilterSpreadAcross(const uint8_t* bytes, const uint64_t* spread, const Axis& across,
                        int columns, int sx0, RECT sourceClip, uint32_t* rowSums) {
  constexpr uint64_t kChannel = (1u << 21) - 1;
  for (int c = 0; c < columns; ++c) {
    uint64_t sum = 0;
    int base = sx0 + across.first[static_cast<size_t>(c)];
    int w0 = across.start[static_cast<size_t>(c)], w1 = across.start[static_cast<size_t>(c) + 1];
    for (int w = w0; w < w1; ++w) {
      int x = Clamp(base + (w - w0), sourceClip.left, sourceClip.right);
      sum += spread[bytes[x]] * across.weights[static_cast<size_t>(w)];
    }
    rowSums[3 * c] = static_cast<uint32_t>(sum >> 42);
    rowSums[3 * c + 1] = static_cast<uint32_t>((sum >> 21) & kChannel);
    rowSums[3 * c + 2] = static_cast<uint32_t>(sum & kChannel);
  }
}

// One source row filtered across into the red, green and blue sums of each destination
// column: at most 255 x the source's width per channel.
template <typename Colours>
void FilterAcross(const Colours& in, const Axis& across, int columns, int sx0, RECT sourceClip,
                  uint32_t* rowSums) {
  for (int c = 0; c < columns; ++c) {
    uint32_t r = 0, g = 0, b = 0;
    int base = sx0 + across.first[static_cast<size_t>(c)];
    int w0 = across.start[static_cast<size_t>(c)], w1 = across.start[static_cast<size_t>(c) + 1];
    for (int w = w0; w < w1; ++w) {
      uint32_t colour = in(Clamp(base + (w - w0), sourceClip.left, sourceClip.right));
      uint32_t weight = across.weights[static_cast<size_t>(w)];
      r += ((colour >> 16) & 0xFF) * weight;
      g += ((colour >> 8) & 0xFF) * weight;
      b += (colour & 0xFF) * weight;
    }
    rowSums[3 * c] = r;
    rowSums[3 * c + 1] = g;
    rowSums[3 * c + 2] = b;
  }
}

// Averaged colours to device values of the destination. On a palette display the nearest entry
// of the DC's palette (the static colours without one), found through the cells of the colour
// cube: each destination pixel of a photograph has a colour of its own, too many for a cache of
// colours seen. Where the cells cannot be had, the whole palette is searched per pixel.
struct ValueOf {
  Dc& dc;
  int bits;
  Palette* palette = nullptr;
  bool cells = false;
  NearestEntries nearest;
  uint32_t values[256] = {};  // device value of each colour nearest is given
  ValueOf(Dc& d, int b) : dc(d), bits(b) {
    if (bits != 8) return;
    palette = dc.state.palette;
    uint32_t colours[256];
    int count = 0;
    if (!palette || palette == DefaultPalette() || palette->entries.empty()) {
      // What NearestPaletteValue searches then: the static colours, entries 0-9 and 246-255.
      count = 20;
      for (int i = 0; i < count; ++i) {
        colours[i] = kStaticColours[i];
        values[i] = static_cast<uint32_t>(i < 10 ? i : i + 236);
      }
    } else if (palette->entries.size() <= 256) {
      count = static_cast<int>(palette->entries.size());
      for (int i = 0; i < count; ++i) {
        const PALETTEENTRY& e = palette->entries[static_cast<size_t>(i)];
        colours[i] = PackRgb(e.peRed, e.peGreen, e.peBlue);
        values[i] = PaletteEntryValue(palette, i);
      }
    }
    cells = count > 0 && nearest.Reset(colours, count);
  }
  uint32_t operator()(uint32_t rgb) {
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    if (bits == 24 || bits == 32) return rgb;
    if (bits != 8) return DeviceValue(RGB(r, g, b));
    if (cells) return values[nearest.Nearest(r, g, b)];
    return NearestPaletteValue(palette, r, g, b);
  }
};

}  // namespace

bool HalftoneStretch(Dc& dest, Surface& to, POINT d, int width, int height, RECT box,
                     const SourcePixels& from, RECT sourceClip, POINT s, int sourceWidth,
                     int sourceHeight, uint32_t code, uint32_t pattern, uint32_t mask) {
  if (Empty(box) || Empty(sourceClip)) return true;
  Axis across, down;
  if (!MakeAxis(width, sourceWidth, box.left - d.x, box.right - d.x, &across) ||
      !MakeAxis(height, sourceHeight, box.top - d.y, box.bottom - d.y, &down))
    return false;
  int columns = box.right - box.left;
  std::vector<uint64_t> sums;  // red, green, blue of each destination pixel of one row
  std::vector<uint32_t> rowSums, rowBuffer;  // rowBuffer: a source row's colours
  int clipWidth = sourceClip.right - sourceClip.left;
  try {
    sums.resize(static_cast<size_t>(columns) * 3);
    rowSums.resize(static_cast<size_t>(columns) * 3);
    rowBuffer.resize(static_cast<size_t>(clipWidth));
  } catch (const std::bad_alloc&) {
    return false;
  }
  RgbOf rgbOf(DisplayBits());
  ValueOf valueOf(dest, DisplayBits());
  uint64_t total = static_cast<uint64_t>(sourceWidth) * static_cast<uint64_t>(sourceHeight);
  for (LONG ty = box.top; ty < box.bottom; ++ty) {
    size_t row = static_cast<size_t>(ty - box.top);
    std::fill(sums.begin(), sums.end(), 0);
    for (int k = down.start[row]; k < down.start[row + 1]; ++k) {
      int sy =
          Clamp(s.y + down.first[row] + (k - down.start[row]), sourceClip.top, sourceClip.bottom);
      ColourRow in = ReadColourRow(from, rgbOf, sy, sourceClip.left, clipWidth, rowBuffer.data());
      // Each kind of row through a loop of its own, the choice made once a row.
      if (in.rgb != nullptr)
        FilterAcross([rgb = in.rgb](int x) { return rgb[x]; }, across, columns, s.x, sourceClip,
                     rowSums.data());
      else if (sourceWidth <= kMaxSpreadWidth)
        FilterSpreadAcross(in.bytes, rgbOf.spread, across, columns, s.x, sourceClip,
                           rowSums.data());
      else
        FilterAcross([bytes = in.bytes, table = in.table](int x) { return table[bytes[x]]; },
                     across, columns, s.x, sourceClip, rowSums.data());
      uint64_t weight = down.weights[static_cast<size_t>(k)];
      for (size_t i = 0; i < sums.size(); ++i) sums[i] += rowSums[i] * weight;
    }
    uint32_t* out = to.pixels.data() + static_cast<size_t>(ty) * to.width + box.left;
    for (int c = 0; c < columns; ++c) {
      uint32_t r = static_cast<uint32_t>((sums[3 * c] + total / 2) / total);
      uint32_t g = static_cast<uint32_t>((sums[3 * c + 1] + total / 2) / total);
      uint32_t b = static_cast<uint32_t>((sums[3 * c + 2] + total / 2) / total);
      uint32_t value =
          valueOf(PackRgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)));
      out[c] = code == 0xCC ? value : TernaryRop(code, pattern, value, out[c]) & mask;
    }
  }
  return true;
}

}  // namespace taviro::gdi

using namespace taviro::gdi;

int SetStretchBltMode(HDC hdc, int mode) {
  Dc* dc = ToDc(hdc);
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  int previous = dc->state.stretchMode;
  dc->state.stretchMode = mode;
  return previous;
}

int GetStretchBltMode(HDC hdc) {
  Dc* dc = ToDc(hdc);
  return dc ? dc->state.stretchMode : 0;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  Dc* dc = ToDc(hdc);
  if (!dc) return FALSE;
  if (previous) *previous = dc->state.brushOrigin;
  dc->state.brushOrigin = POINT{x, y};
  return TRUE;
}
