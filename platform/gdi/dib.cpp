// The DIB engine: device-independent rows of 1, 4, 8, 16, 24 and 32 bits into device bitmaps,
// with one tight loop per source depth; and the device-dependent bitmaps themselves.
#include "platform/gdi/objects.h"

#include <cstring>
#include <memory>

namespace taviro::gdi {
namespace {

// Maps true colours (0x00RRGGBB) to device values where the display cannot take them as they
// are; a small direct-mapped cache keeps the nearest-colour searches rare.
class ColourMapper {
 public:
  // Marks every slot empty: a colour of the form 0x00RRGGBB has a zero top byte and so cannot
  // equal this key.
  ColourMapper(Dc* dc, int bits) : dc_(dc), bits_(bits) {
    for (auto& slot : keys_) slot = 0xFFFFFFFF;
  }
  uint32_t operator()(uint32_t rgb) {
    // Folds the higher colour bits into the low 12 to pick one of 4096 slots; 0xFF0000 goes to
    // slot 3999. A colliding colour simply replaces the older one. Values depend on the DC's
    // palette, so a mapper must not outlive a palette change.
    uint32_t slot = (rgb ^ (rgb >> 11) ^ (rgb >> 17)) & (kSlots - 1);
    if (keys_[slot] == rgb) return values_[slot];
    uint32_t value = Map(rgb);
    keys_[slot] = rgb;
    values_[slot] = value;
    return value;
  }
  uint32_t Map(uint32_t rgb) const {
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // White when white is the nearer by squared distance, which comes down to twice the sum
    // exceeding 3 * 255: a sum of 383 gives 1, a sum of 382 gives 0.
    if (bits_ == 1) return 2 * (r + g + b) > 765 ? 1u : 0u;
    if (bits_ == 16)
      return (static_cast<uint32_t>(r >> 3) << 11) | (static_cast<uint32_t>(g >> 2) << 5) |
             static_cast<uint32_t>(b >> 3);
    if (bits_ == 4) return NearestVga(r, g, b);
    if (bits_ == 8) return NearestPaletteValue(dc_ ? dc_->state.palette : nullptr, r, g, b);
    return rgb;
  }

 private:
  static constexpr uint32_t kSlots = 4096;
  Dc* dc_;
  int bits_;
  uint32_t keys_[kSlots];
  uint32_t values_[kSlots];
};

struct DibLayout {
  int width = 0;
  int height = 0;  // rows, always positive
  bool topDown = false;
  int bits = 0;
  size_t stride = 0;
  int colours = 0;
  const uint8_t* table = nullptr;
};

// Checks a DIB header and works out where its rows and colour table lie. Only uncompressed,
// single-plane DIBs pass, and the layout is written only after every check has succeeded. The size
// of the pixel data is not known here, so callers must supply stride * height bytes.
bool ReadLayout(const BITMAPINFO* info, DibLayout* layout) {
  if (!info) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0) return false;
  // This height has no positive counterpart in 32 bits, so negating it below would overflow.
  if (h.biHeight == INT32_MIN) return false;
  if (h.biPlanes != 1 || h.biCompression != BI_RGB) return false;
  int bits = h.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  layout->width = h.biWidth;
  layout->height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  layout->topDown = h.biHeight < 0;
  layout->bits = bits;
  // Rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, which round up to 128, or 16
  // bytes.
  layout->stride = ((static_cast<size_t>(h.biWidth) * bits + 31) / 32) * 4;
  if (bits <= 8) {
    int full = 1 << bits;
    // Zero, or a count not below the full size, means a full table: 256 entries at 8 bits. A
    // smaller count is taken as it is, which bounds how much of the table is read.
    layout->colours = h.biClrUsed && h.biClrUsed < static_cast<DWORD>(full)
                          ? static_cast<int>(h.biClrUsed)
                          : full;
  }
  // The table follows the header at its stated size, so longer header versions work too.
  layout->table = reinterpret_cast<const uint8_t*>(info) + h.biSize;
  return true;
}

// Device values for the colour table: RGBQUADs, or palette indices (DIB_PAL_COLORS).
void TableValues(Dc* dc, const DibLayout& dib, UINT usage, int bits, uint32_t* lut) {
  // Pixels may hold indices past a short table. With 10 colours in a 4-bit DIB, a pixel of 12
  // finds 0 here instead of an unset value.
  for (int i = 0; i < 256; ++i) lut[i] = 0;
  if (usage == DIB_PAL_COLORS) {
    const uint8_t* p = dib.table;
    Palette* palette = dc ? dc->state.palette : nullptr;
    for (int i = 0; i < dib.colours; ++i) {
      // Entries are 16-bit indices into the DC's palette, low byte first, and not colours.
      WORD index = static_cast<WORD>(p[2 * i] | (p[2 * i + 1] << 8));
      if (bits == 1) {
        // A monochrome target needs the entry's actual colour to choose black or white, so the
        // default palette stands in when there is no DC, and an index past the end uses entry 0.
        Palette* pal = palette ? palette : DefaultPalette();
        const PALETTEENTRY& e = pal->entries[index < pal->entries.size() ? index : 0];
        lut[i] = 2 * (e.peRed + e.peGreen + e.peBlue) > 765 ? 1u : 0u;
      } else {
        lut[i] = PaletteEntryValue(palette, index);
      }
    }
    return;
  }
  uint32_t rgb[256];
  for (int i = 0; i < dib.colours; ++i) {
    const uint8_t* q = dib.table + 4 * i;
    // An RGBQUAD stores blue, green, red and a reserved byte, in that order.
    rgb[i] = PackRgb(q[2], q[1], q[0]);
  }
  if (bits == 1 || bits == 16 || bits == 4) {
    ColourMapper map(dc, bits);
    for (int i = 0; i < dib.colours; ++i) lut[i] = map.Map(rgb[i]);
  } else if (bits == 8) {
    // On a palette display the whole table is mapped in one call with the DC, rather than colour
    // by colour.
    MapRgbToDevice(dc, rgb, dib.colours, lut);
  } else {
    for (int i = 0; i < dib.colours; ++i) lut[i] = rgb[i];
  }
}

// Expands one row of indices through the table. Both packed formats keep the leftmost pixel in the
// high bits, and the pixels that do not fill a last byte are handled apart, so no byte past the
// row's pixels is read.
void IndexedRow(const uint8_t* in, int width, int bits, const uint32_t* lut, uint32_t* out) {
  if (bits == 8) {
    for (int x = 0; x < width; ++x) out[x] = lut[in[x]];
  } else if (bits == 4) {
    int x = 0;
    for (; x + 1 < width; x += 2) {
      uint8_t byte = in[x >> 1];
      out[x] = lut[byte >> 4];
      out[x + 1] = lut[byte & 15];
    }
    // An odd width leaves one pixel in the high half of the last byte: at width 5, x = 4 comes
    // from in[2] >> 4.
    if (x < width) out[x] = lut[in[x >> 1] >> 4];
  } else {
    int x = 0;
    for (; x + 7 < width; x += 8) {
      uint8_t byte = in[x >> 3];
      for (int k = 0; k < 8; ++k) out[x + k] = lut[(byte >> (7 - k)) & 1];
    }
    // At width 10 the loop above covers pixels 0 to 7; pixels 8 and 9 are bits 7 and 6 of the
    // second byte.
    for (; x < width; ++x) out[x] = lut[(in[x >> 3] >> (7 - (x & 7))) & 1];
  }
}

// Blue, green, red bytes into 0x00RRGGBB, four pixels from three 32-bit loads at a time.
void BgrRowToRgb(const uint8_t* in, int width, uint32_t* out) {
  int x = 0;
  for (; x + 4 <= width; x += 4, in += 12) {
    uint32_t w0, w1, w2;
    std::memcpy(&w0, in, 4);
    std::memcpy(&w1, in + 4, 4);
    std::memcpy(&w2, in + 8, 4);
    // On a little-endian machine w0 holds the first pixel's blue, green and red from the low byte
    // up, and the second pixel's blue on top. The next two lines therefore join pieces of
    // neighbouring words.
    out[x] = w0 & 0xFFFFFF;
    out[x + 1] = (w0 >> 24) | ((w1 & 0xFFFF) << 8);
    out[x + 2] = (w1 >> 16) | ((w2 & 0xFF) << 16);
    out[x + 3] = w2 >> 8;
  }
  // The last one to three pixels go byte by byte, because a four-byte load could run past the end
  // of the row.
  for (; x < width; ++x, in += 3)
    out[x] = static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) |
             (static_cast<uint32_t>(in[2]) << 16);
}

// Converts one row of a 16, 24 or 32-bit DIB. On 24 and 32-bit displays the 24 and 32-bit sources
// need no colour mapping and take the short ways out; everything else goes through the mapper
// pixel by pixel.
void TrueColourRow(const uint8_t* in, int width, int bits, int deviceBits, ColourMapper& map,
                   uint32_t* out) {
  if (bits == 24 && (deviceBits == 24 || deviceBits == 32)) {
    BgrRowToRgb(in, width, out);
    return;
  }
  if (bits == 32 && (deviceBits == 24 || deviceBits == 32)) {
    for (int x = 0; x < width; ++x) {
      uint32_t v;
      std::memcpy(&v, in + 4 * x, 4);
      // The fourth byte of a 32-bit pixel is no colour, and device values keep it zero.
      out[x] = v & 0xFFFFFF;
    }
    return;
  }
  for (int x = 0; x < width; ++x) {
    uint32_t rgb;
    if (bits == 16) {
      uint32_t v = static_cast<uint32_t>(in[2 * x] | (in[2 * x + 1] << 8));
      uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      // The 16-bit source is 5-5-5. Repeating the top bits at the bottom stretches 0..31 over the
      // full 0..255: 31 becomes 248 | 7 = 255.
      rgb = (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
    } else {
      const uint8_t* p = in + x * (bits / 8);
      rgb = PackRgb(p[2], p[1], p[0]);
    }
    out[x] = map(rgb);
  }
}

}  // namespace

// Converts the DIB's rows into a bitmap of the same size in the format of deviceBits; a narrow
// bitmap takes each row through a buffer of one row.
bool DibToBitmap(Dc* dc, const BITMAPINFO* info, const void* bits, UINT usage, int deviceBits,
                 Bitmap& out) {
  DibLayout dib;
  if (!ReadLayout(info, &dib) || !bits) return false;
  // There is no scaling or clipping here: the row loops rely on both sizes being equal.
  if (out.surface.width != dib.width || out.surface.height != dib.height) return false;
  const uint8_t* base = static_cast<const uint8_t*>(bits);
  uint32_t lut[256];
  // Only indexed sources fill lut. Deeper ones use the mapper, whose two arrays take 32 KB, so it
  // is made just for them.
  if (dib.bits <= 8) TableValues(dc, dib, usage, deviceBits, lut);
  std::unique_ptr<ColourMapper> map;
  if (dib.bits > 8) map = std::make_unique<ColourMapper>(dc, deviceBits);
  if (dib.bits == 8 && out.narrowBytes == 1) {
    // Indices to device values of a byte each, a table look-up per pixel.
    uint8_t values[256];
    for (int i = 0; i < 256; ++i) values[i] = static_cast<uint8_t>(lut[i]);
    for (int y = 0; y < dib.height; ++y) {
      // Bitmap rows run from the top, while a bottom-up DIB stores its last row first: at height
      // 3, row 0 is stored row 2.
      size_t stored =
          dib.topDown ? static_cast<size_t>(y) : static_cast<size_t>(dib.height - 1 - y);
      const uint8_t* in = base + stored * dib.stride;
      uint8_t* row = NarrowRow(out, y);
      for (int x = 0; x < dib.width; ++x) row[x] = values[in[x]];
    }
    return true;
  }
  std::vector<uint32_t> buffer;
  try {
    // The row buffer is the only extra memory a narrow target needs, and it is obtained before any
    // row is written.
    if (out.narrowBytes) buffer.resize(static_cast<size_t>(dib.width));
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int y = 0; y < dib.height; ++y) {
    size_t stored = dib.topDown ? static_cast<size_t>(y) : static_cast<size_t>(dib.height - 1 - y);
    const uint8_t* in = base + stored * dib.stride;
    uint32_t* row = out.narrowBytes
                        ? buffer.data()
                        : out.surface.pixels.data() + static_cast<size_t>(y) * dib.width;
    if (dib.bits <= 8)
      IndexedRow(in, dib.width, dib.bits, lut, row);
    else
      TrueColourRow(in, dib.width, dib.bits, deviceBits, *map, row);
    if (out.narrowBytes) StoreNarrowRow(out, y, row);
  }
  return true;
}

}  // namespace taviro::gdi

using namespace taviro::gdi;

// The header gives the size of the bitmap; info describes the bits and is looked at only with
// CBM_INIT. Without that flag an ordinary bitmap is made at the display's depth and bits is
// ignored.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
  if (!header || header->biSize < sizeof(BITMAPINFOHEADER) || header->biWidth <= 0 ||
      header->biHeight == 0 || header->biHeight == INT32_MIN)
    return nullptr;
  if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) return nullptr;
  Dc* dc = hdc ? ToDc(hdc) : nullptr;
  if (hdc && !dc) return nullptr;
  int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  if (init & CBM_INIT) {
    DibLayout dib;
    if (!bits || !ReadLayout(info, &dib)) return nullptr;
    // Heights are compared without their sign, so one header may be top-down and the other
    // bottom-up; the row order is taken from info.
    if (dib.width != header->biWidth || dib.height != height) return nullptr;
  }
  // Every pixel is written at once when the bits are given; such a bitmap is mostly only shown,
  // so it keeps its pixels at the display's depth.
  Bitmap* bitmap = (init & CBM_INIT) ? NewDisplayBitmap(header->biWidth, height)
                                     : NewBitmap(header->biWidth, height, DisplayBits());
  if (!bitmap) return nullptr;
  // A failed conversion, such as one short of memory for the row buffer, must not leak the new
  // bitmap.
  if ((init & CBM_INIT) && !DibToBitmap(dc, info, bits, usage, DisplayBits(), *bitmap)) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return reinterpret_cast<HBITMAP>(bitmap);
}

// Converts the whole DIB into a temporary bitmap and blits the wanted part from a memory DC, which
// leaves clipping and coordinates to BitBlt. On success the result is the DIB's height, not the
// number of rows drawn.
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT usage) {
  Dc* dc = ToDc(hdc);
  DibLayout dib;
  if (!dc || !bits || !ReadLayout(info, &dib)) return 0;
  // Whole pictures only: the rows handed over must be all the DIB has.
  if (startScan != 0 || scanLines < static_cast<UINT>(dib.height)) return 0;
  Bitmap* temporary = NewBitmap(dib.width, dib.height, DisplayBits(), false);
  if (!temporary) return 0;
  int result = 0;
  if (DibToBitmap(dc, info, bits, usage, DisplayBits(), *temporary)) {
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ previous = SelectObject(memory, temporary);
    // sourceY counts from the bottom row of a bottom-up DIB.
    int top = dib.topDown ? sourceY : dib.height - sourceY - static_cast<int>(height);
    // For a bottom-up DIB of 100 rows with sourceY 0 and height 30, top is 70: the lowest 30 rows
    // of the picture.
    BitBlt(hdc, x, y, static_cast<int>(width), static_cast<int>(height), memory, sourceX, top,
           SRCCOPY);
    // The old bitmap goes back first, so that the temporary is selected nowhere when it is deleted
    // below.
    SelectObject(memory, previous);
    DeleteDC(memory);
    result = dib.height;
  }
  DeleteObject(temporary);
  return result;
}

// Works like SetDIBitsToDevice, but through StretchBlt, with separate source and target sizes and
// a raster operation of the caller's choice.
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info,
                  UINT usage, DWORD rop) {
  Dc* dc = ToDc(hdc);
  DibLayout dib;
  if (!dc || !bits || !ReadLayout(info, &dib)) return 0;
  Bitmap* temporary = NewBitmap(dib.width, dib.height, DisplayBits(), false);
  if (!temporary) return 0;
  int result = 0;
  if (DibToBitmap(dc, info, bits, usage, DisplayBits(), *temporary)) {
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ previous = SelectObject(memory, temporary);
    // Turns a bottom-up offset into a row from the top: 100 rows, sourceY 10 and sourceHeight 20
    // give 70, so rows 70 to 89 are read.
    int top = dib.topDown ? sourceY : dib.height - sourceY - sourceHeight;
    StretchBlt(hdc, x, y, width, height, memory, sourceX, top, sourceWidth, sourceHeight, rop);
    SelectObject(memory, previous);
    DeleteDC(memory);
    result = dib.height;
  }
  DeleteObject(temporary);
  return result;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  if (width < 0 || height < 0) return nullptr;
  Dc* dc = hdc ? ToDc(hdc) : nullptr;
  if (hdc && !dc) return nullptr;
  // As on Windows, an empty size gives a 1 x 1 monochrome bitmap, not a failure.
  if (width == 0 || height == 0) return reinterpret_cast<HBITMAP>(NewBitmap(1, 1, 1));
  // As on Windows: a memory DC with a monochrome bitmap gives monochrome bitmaps.
  int bits = dc ? TargetBits(*dc) : DisplayBits();
  return reinterpret_cast<HBITMAP>(NewBitmap(width, height, bits));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width < 0 || height < 0) return nullptr;
  if (width == 0 || height == 0) return reinterpret_cast<HBITMAP>(NewBitmap(1, 1, 1));
  UINT depth = planes * bitsPerPixel;
  int display = DisplayBits();
  bool mono = depth == 1;
  // Colour bits must already be in the display's format, as they are stored without mapping. A
  // 24-bit display also takes 32-bit rows, since both depths share the device value 0x00RRGGBB.
  bool native = static_cast<int>(depth) == display || (display == 24 && depth == 32);
  if (!mono && !native) return nullptr;
  Bitmap* bitmap = NewBitmap(width, height, mono ? 1 : display);
  if (!bitmap) return nullptr;
  if (bits) {
    // Rows of the given depth, each padded to a 16-bit boundary.
    const uint8_t* in = static_cast<const uint8_t*>(bits);
    // This differs from the 32-bit padding of DIB rows: 3 pixels of 24 bits are 9 bytes, padded to
    // 10 here and to 12 in a DIB.
    size_t stride = ((static_cast<size_t>(width) * depth + 15) / 16) * 2;
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = in + static_cast<size_t>(y) * stride;
      uint32_t* out = bitmap->surface.pixels.data() + static_cast<size_t>(y) * width;
      for (int x = 0; x < width; ++x) {
        switch (depth) {
          case 1:
            // The leftmost pixel is the highest bit, and the stored value is 0 or 1.
            out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
            break;
          case 4:
            out[x] = (x & 1) ? row[x >> 1] & 15 : row[x >> 1] >> 4;
            break;
          case 8:
            out[x] = row[x];
            break;
          case 16:
            out[x] = static_cast<uint32_t>(row[2 * x] | (row[2 * x + 1] << 8));
            break;
          case 24:
            out[x] = PackRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            break;
          default: {
            uint32_t v;
            std::memcpy(&v, row + 4 * x, 4);
            out[x] = v & 0xFFFFFF;
          }
        }
      }
    }
  }
  return reinterpret_cast<HBITMAP>(bitmap);
}
