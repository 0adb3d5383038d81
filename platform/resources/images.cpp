// Reads the DIB of BITMAP and ICON resources with every offset and size checked first.
#include "platform/resources/images.h"

#include <cstdlib>
#include <cstring>

namespace taviro::res {
namespace {

// Assembled byte by byte, so the little-endian fields can be read at odd addresses and on any
// host.
uint32_t Read32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Read16(const unsigned char* p) {
  return uint16_t(p[0] | p[1] << 8);
}

constexpr size_t kHeaderSize = 40;
// Bounds the size sums: at 32 bits a row takes at most 65536 bytes and a whole image 2^30.
constexpr int kMaxSide = 16384;

// DIB rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, rounded up to 8 words or 32
// bytes.
size_t RowBytes(int width, int bits) {
  return ((size_t(width) * bits + 31) / 32) * 4;
}

// Checks the header at dib (available bytes after it: room) and copies header and colour table.
bool ReadDibHeader(const unsigned char* dib, size_t room, bool icon, DibImage* out,
                   size_t* tableEnd) {
  if (room < kHeaderSize) return false;
  uint32_t headerSize = Read32(dib);
  int32_t width = int32_t(Read32(dib + 4));
  int32_t height = int32_t(Read32(dib + 8));
  uint16_t planes = Read16(dib + 12);
  uint16_t bits = Read16(dib + 14);
  uint32_t compression = Read32(dib + 16);
  uint32_t used = Read32(dib + 32);
  if (headerSize < kHeaderSize || headerSize > room || planes != 1 || compression != 0) {
    return false;
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  // An icon's height counts the colour rows and the mask rows together: 64 stands for a 32-pixel
  // image.
  if (icon) {
    if (height <= 0 || height % 2 != 0) return false;
    height /= 2;
  }
  if (width <= 0 || width > kMaxSide || height == 0 || std::abs(height) > kMaxSide) return false;
  // Zero used colours means a full table at 8 bits or fewer, so 4 bits give 16 entries. Deeper
  // images may still carry a table, which has to be stepped over to reach the pixels.
  uint32_t colours = used != 0 ? used : (bits <= 8 ? 1u << bits : 0u);
  if (bits <= 8 && colours > (1u << bits)) return false;
  if (colours > 256) return false;
  size_t end = size_t(headerSize) + size_t(colours) * 4;
  if (end > room) return false;
  // Rounded up to whole words plus one: without colours that is 11 words or 44 bytes, just enough
  // for a BITMAPINFO with its single built-in table entry.
  out->infoStorage.assign((kHeaderSize + colours * 4 + 3) / 4 + 1, 0);
  auto* bytes = reinterpret_cast<unsigned char*>(out->infoStorage.data());
  std::memcpy(bytes, dib, kHeaderSize);
  std::memcpy(bytes + kHeaderSize, dib + headerSize, size_t(colours) * 4);
  BITMAPINFOHEADER* header = &reinterpret_cast<BITMAPINFO*>(out->infoStorage.data())->bmiHeader;
  // A longer source header is cut to 40 bytes and its table moved up behind it, so the stored size
  // must say 40 for the table to be found.
  header->biSize = kHeaderSize;
  header->biHeight = height;
  header->biClrUsed = colours;
  header->biSizeImage = 0;
  out->width = width;
  out->height = std::abs(height);
  out->bitsPerPixel = bits;
  *tableEnd = end;
  return true;
}

}  // namespace

bool BitmapFileDib(const FileData& file, DibImage* out) {
  *out = DibImage();
  const unsigned char* b = file.bytes;
  if (b == nullptr || file.size < 14 + kHeaderSize || b[0] != 'B' || b[1] != 'M') return false;
  size_t tableEnd = 0;
  if (!ReadDibHeader(b + 14, file.size - 14, false, out, &tableEnd)) return false;
  size_t offset = Read32(b + 10);
  if (offset == 0) offset = 14 + tableEnd;
  // Pixels may not begin inside the headers or the table. With offset no larger than the file, the
  // subtraction below cannot wrap.
  if (offset < 14 + tableEnd || offset > file.size) return false;
  size_t rows = RowBytes(out->width, out->bitsPerPixel) * size_t(out->height);
  if (rows > file.size - offset) return false;
  out->bits = b + offset;
  return true;
}

bool IconFileDib(const FileData& file, int size, DibImage* out) {
  *out = DibImage();
  const unsigned char* b = file.bytes;
  if (b == nullptr || file.size < 6 || Read16(b) != 0 || Read16(b + 2) != 1) return false;
  size_t count = Read16(b + 4);
  if (count == 0 || 6 + count * 16 > file.size) return false;
  // The nearest size first; of equal sizes the first in the file.
  int bestDistance = -1;
  size_t best = 0;
  for (size_t i = 0; i < count; ++i) {
    // The width byte cannot hold 256 and uses 0 for it.
    int side = b[6 + i * 16] == 0 ? 256 : b[6 + i * 16];
    int distance = std::abs(side - size);
    // The strict comparison keeps the earlier entry on a tie: for size 32, sides 16 and 48 are
    // both 16 away and the first listed wins.
    if (bestDistance < 0 || distance < bestDistance) bestDistance = distance, best = i;
  }
  const unsigned char* entry = b + 6 + best * 16;
  size_t length = Read32(entry + 8);
  size_t offset = Read32(entry + 12);
  if (offset > file.size || length > file.size - offset) return false;
  const unsigned char* dib = b + offset;
  size_t tableEnd = 0;
  if (!ReadDibHeader(dib, length, true, out, &tableEnd)) return false;
  size_t colourRows = RowBytes(out->width, out->bitsPerPixel) * size_t(out->height);
  size_t maskRows = RowBytes(out->width, 1) * size_t(out->height);
  // ReadDibHeader has ensured tableEnd <= length, and the first test guards the second
  // subtraction. The mask rows follow the colour rows directly.
  if (colourRows > length - tableEnd || maskRows > length - tableEnd - colourRows) return false;
  out->bits = dib + tableEnd;
  out->maskBits = out->bits + colourRows;
  return true;
}

}  // namespace taviro::res
