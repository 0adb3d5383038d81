// LoadIcon, DrawIcon and DestroyIcon: icon resources and the system icons as colour and mask
// bitmaps.
#include "platform/resources/icon_data.h"
#include "platform/resources/images.h"
#include "platform/resources/resources.h"

#include <set>

namespace taviro::res {
namespace {

// The icons that exist now. MakeIcon adds to the set, DestroyIcon removes from it, and
// IconFromHandle accepts a handle only if it is in here.
std::set<IconData*>& LiveIcons() {
  // Never destroyed, so that what is alive at exit stays reachable.
  static auto* icons = new std::set<IconData*>;
  return *icons;
}

// One pixel of a checked DIB as 0x00RRGGBB.
uint32_t DibPixel(const DibImage& dib, int x, int y) {
  size_t rowBytes = ((size_t(dib.width) * dib.bitsPerPixel + 31) / 32) * 4;
  // Rows are stored bottom first, so in a 32-row image y 0 reads stored row 31.
  const unsigned char* row = dib.bits + size_t(dib.height - 1 - y) * rowBytes;
  const RGBQUAD* table = dib.Info()->bmiColors;
  int colours = dib.bitsPerPixel <= 8 ? 1 << dib.bitsPerPixel : 0;
  DWORD used = dib.Info()->bmiHeader.biClrUsed;
  // The table may be shorter than the bit depth allows; an index beyond it gives black instead of
  // a read past the copied entries.
  if (used != 0 && int(used) < colours) colours = int(used);
  auto fromTable = [&](unsigned index) -> uint32_t {
    if (int(index) >= colours) return 0;
    return uint32_t(table[index].rgbRed) << 16 | uint32_t(table[index].rgbGreen) << 8 |
           table[index].rgbBlue;
  };
  switch (dib.bitsPerPixel) {
    case 1:
      // The leftmost pixel is the highest bit: x 10 is bit 5 of byte 1.
      return fromTable((row[x / 8] >> (7 - x % 8)) & 1);
    case 4:
      // An even x takes the high half of the byte, an odd x the low half.
      return fromTable((row[x / 2] >> (x % 2 ? 0 : 4)) & 15);
    case 8:
      return fromTable(row[x]);
    case 16: {
      unsigned v = row[2 * x] | row[2 * x + 1] << 8;
      // Repeats the top bits at the bottom so that the full range is reached: 31 becomes 255 and
      // 16 becomes 132.
      auto scale = [](unsigned five) { return (five << 3) | (five >> 2); };
      return scale((v >> 10) & 31) << 16 | scale((v >> 5) & 31) << 8 | scale(v & 31);
    }
    case 24:
      return uint32_t(row[3 * x + 2]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x];
    default:
      return uint32_t(row[4 * x + 2]) << 16 | uint32_t(row[4 * x + 1]) << 8 | row[4 * x];
  }
}

HICON IconFromResource(int id) {
  const Resource* resource = FindResource(kIcon, id);
  if (resource == nullptr || resource->data == nullptr) return nullptr;
  DibImage dib;
  // Asks for 32 x 32 but takes the nearest image, so the icon keeps whatever size that image has.
  if (!IconFileDib(*static_cast<const FileData*>(resource->data), 32, &dib)) return nullptr;
  std::vector<uint32_t> rgb(size_t(dib.width) * dib.height);
  std::vector<uint8_t> transparent(rgb.size(), 0);
  // Mask rows in the resource are padded to 4 bytes, while MakeIcon packs its own to 2. At width
  // 16 that is 4 bytes against 2, which is why the mask is unpacked to one byte per pixel in
  // between.
  size_t maskRow = ((size_t(dib.width) + 31) / 32) * 4;
  for (int y = 0; y < dib.height; ++y) {
    for (int x = 0; x < dib.width; ++x) {
      rgb[size_t(y) * dib.width + x] = DibPixel(dib, x, y);
      if (dib.maskBits != nullptr) {
        const unsigned char* row = dib.maskBits + size_t(dib.height - 1 - y) * maskRow;
        transparent[size_t(y) * dib.width + x] = (row[x / 8] >> (7 - x % 8)) & 1;
      }
    }
  }
  return MakeIcon(dib.width, dib.height, rgb, transparent, false);
}

}  // namespace

HICON MakeIcon(int width, int height, const std::vector<uint32_t>& rgb,
               const std::vector<uint8_t>& transparent, bool shared) {
  size_t count = size_t(width) * height;
  // The sides are tested before count is used, since a negative one would turn into a huge size_t.
  if (width <= 0 || height <= 0 || rgb.size() < count || transparent.size() < count) return nullptr;
  // Colour: a top-down 32-bit DIB with the transparent pixels black, so XOR leaves them alone.
  std::vector<uint32_t> pixels(count);
  for (size_t i = 0; i < count; ++i) pixels[i] = transparent[i] ? 0 : (rgb[i] & 0xFFFFFF);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height marks the rows as top-down, the order in which pixels is filled.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Mask: rows of 16-bit words, most significant bit first, 1 where transparent.
  size_t rowBytes = ((size_t(width) + 15) / 16) * 2;
  // For width 20 a row takes 4 bytes, and a transparent pixel at x 10 sets 0x20 in byte 1.
  std::vector<uint8_t> maskBits(rowBytes * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (transparent[size_t(y) * width + x]) maskBits[y * rowBytes + x / 8] |= 0x80 >> (x % 8);

  HDC screen = CreateCompatibleDC(nullptr);
  if (screen == nullptr) return nullptr;
  HBITMAP colour =
      CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, pixels.data(), &info, DIB_RGB_COLORS);
  DeleteDC(screen);
  HBITMAP mask = CreateBitmap(width, height, 1, 1, maskBits.data());
  // Either bitmap can fail alone, so the one that was made is released here. Past this point the
  // icon owns both.
  if (colour == nullptr || mask == nullptr) {
    if (colour) DeleteObject(colour);
    if (mask) DeleteObject(mask);
    return nullptr;
  }
  IconData* icon = new IconData{colour, mask, width, height, shared};
  LiveIcons().insert(icon);
  return reinterpret_cast<HICON>(icon);
}

IconData* IconFromHandle(HICON icon) {
  IconData* data = reinterpret_cast<IconData*>(icon);
  // The pointer is only compared with the set and not followed, so a destroyed or foreign handle
  // can be looked up.
  return LiveIcons().count(data) ? data : nullptr;
}

}  // namespace taviro::res

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  int id = int(LOWORD(name));
  // Without an instance the system icons come first; a number they do not know falls through to
  // the program's own resources.
  if (instance == nullptr) {
    if (HICON system = taviro::res::SystemIcon(id)) return system;
  }
  return taviro::res::IconFromResource(id);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON handle) {
  return DrawIconEx(dc, x, y, handle, 0, 0, 0, nullptr, DI_NORMAL);
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON handle, int width, int height, UINT, HBRUSH,
                UINT flags) {
  taviro::res::IconData* icon = taviro::res::IconFromHandle(handle);
  // Either of the mask and image bits is enough to draw; with neither there is nothing to do.
  if (icon == nullptr || dc == nullptr || !(flags & DI_NORMAL)) return FALSE;
  // A size of zero, as DrawIcon passes, means the icon's own size.
  if (width <= 0) width = icon->width;
  if (height <= 0) height = icon->height;
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return FALSE;
  // A 1-bit source is drawn with the target's text colour for 0 and its background colour for 1.
  // Black and white therefore make the AND step clear the opaque pixels and leave the transparent
  // ones, whatever colours the caller had set.
  COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
  // Only the mask: its shape in black; only the image: the colour bitmap as it is.
  HGDIOBJ old = SelectObject(memory, icon->mask);
  if (flags & DI_MASK)
    StretchBlt(dc, x, y, width, height, memory, 0, 0, icon->width, icon->height,
               flags & DI_IMAGE ? SRCAND : SRCCOPY);
  // After the mask step the opaque area is black, so XOR puts the icon's colours there unchanged,
  // and its black transparent pixels leave the background as it was. Without that step the bitmap
  // is simply copied.
  if (flags & DI_IMAGE) {
    SelectObject(memory, icon->colour);
    StretchBlt(dc, x, y, width, height, memory, 0, 0, icon->width, icon->height,
               flags & DI_MASK ? SRCINVERT : SRCCOPY);
  }
  // The icon's bitmap has to leave the memory DC before that is deleted; DestroyIcon could not
  // delete a bitmap still selected into a DC.
  SelectObject(memory, old);
  DeleteDC(memory);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  return TRUE;
}

BOOL DestroyIcon(HICON handle) {
  taviro::res::IconData* icon = taviro::res::IconFromHandle(handle);
  if (icon == nullptr) return FALSE;
  // Shared icons report success but keep their bitmaps, so other holders of the handle can go on
  // drawing.
  if (icon->shared) return TRUE;
  // Out of the set before the record is freed, so a second DestroyIcon on the same handle finds
  // nothing and returns FALSE.
  taviro::res::LiveIcons().erase(icon);
  DeleteObject(icon->colour);
  DeleteObject(icon->mask);
  delete icon;
  return TRUE;
}
