#include "tools/convert/write_netpbm.h"

#include <cstring>
#include <vector>

namespace {

const uint8_t* PictureRow(const Picture* picture, int y) {
  return picture->pixels + static_cast<size_t>(picture->height - 1 - y) * picture->rowBytes;
}

int PaletteSize(const Picture* picture) {
  return picture->bitsPerPixel < 24 ? 1 << picture->bitsPerPixel : 0;
}

// Palette entry i as blue, green, red; a picture without a palette shows black.
const uint8_t* Entry(const Picture* picture, int i) {
  static const uint8_t black[3] = {0, 0, 0};
  return picture->palette ? picture->palette + i * 3 : black;
}

// One row as grey levels, for a picture whose colours are all grey.
void GreyRow(const Picture* picture, int y, uint8_t* indices, uint8_t* grey) {
  size_t width = static_cast<size_t>(picture->width);
  if (picture->bitsPerPixel == 24) {
    const uint8_t* bgr = PictureRow(picture, y);
    for (size_t x = 0; x < width; ++x) grey[x] = bgr[x * 3];
    return;
  }
  uint8_t level[256];
  for (int i = 0; i < PaletteSize(picture); ++i) level[i] = Entry(picture, i)[0];
  GetPictureRow(picture, y, indices);
  for (size_t x = 0; x < width; ++x) grey[x] = level[indices[x]];
}

// PBM: 1 is black. A 1-bit row is its own bitmap, kept or turned over as the palette says;
// other pictures go through their grey levels. The bits past the width are left clear.
bool WriteBitmapRows(const Picture* picture, FILE* file, uint8_t* scratch, uint8_t* out) {
  int width = picture->width;
  size_t bytes = (static_cast<size_t>(width) + 7) / 8;
  uint8_t lastMask = static_cast<uint8_t>(0xFF << ((8 - width % 8) % 8));
  for (int y = 0; y < picture->height; ++y) {
    if (picture->bitsPerPixel == 1) {
      const uint8_t* row = PictureRow(picture, y);
      uint8_t ones = Entry(picture, 1)[0] == 0 ? 0xFF : 0x00;   // what a set bit becomes
      uint8_t zeros = Entry(picture, 0)[0] == 0 ? 0xFF : 0x00;  // what a clear bit becomes
      for (size_t i = 0; i < bytes; ++i) {
        out[i] = static_cast<uint8_t>((row[i] & ones) | (~row[i] & zeros));
      }
    } else {
      GreyRow(picture, y, scratch, scratch + width);
      const uint8_t* grey = scratch + width;
      std::memset(out, 0, bytes);
      for (int x = 0; x < width; ++x) {
        out[x / 8] |= static_cast<uint8_t>((grey[x] == 0) << (7 - x % 8));
      }
    }
    out[bytes - 1] &= lastMask;
    if (std::fwrite(out, 1, bytes, file) != bytes) return false;
  }
  return true;
}

bool WriteGreyRows(const Picture* picture, FILE* file, uint8_t* indices, uint8_t* out) {
  size_t width = static_cast<size_t>(picture->width);
  for (int y = 0; y < picture->height; ++y) {
    GreyRow(picture, y, indices, out);
    if (std::fwrite(out, 1, width, file) != width) return false;
  }
  return true;
}

bool WriteColourRows(const Picture* picture, FILE* file, uint8_t* indices, uint8_t* out) {
  size_t bytes = static_cast<size_t>(picture->width) * 3;
  for (int y = 0; y < picture->height; ++y) {
    RgbRow(picture, y, indices, out);
    if (std::fwrite(out, 1, bytes, file) != bytes) return false;
  }
  return true;
}

// Whether every colour is grey, and whether each is black or white as well.
struct Greys {
  bool grey = true;
  bool blackAndWhite = true;
  void Take(const uint8_t* bgr) {
    grey = grey && bgr[0] == bgr[1] && bgr[1] == bgr[2];
    blackAndWhite = blackAndWhite && (bgr[0] == 0 || bgr[0] == 255);
  }
  // A row of blue, green, red pixels, eight at a time in three words: a pixel is grey when
  // its first and second bytes and its second and third are equal, and a byte is 0 or 255
  // when it is its lowest bit times 255.
  void TakeRow(const uint8_t* bgr, size_t width) {
    constexpr uint64_t kPairs[3] = {0xFFFF00FFFF00FFFFull, 0xFF00FFFF00FFFF00ull,
                                    0x00FFFF00FFFF00FFull};  // bytes 0 and 1 of each pixel
    constexpr uint64_t kLowBits = 0x0101010101010101ull;
    uint64_t colour = 0;
    uint64_t between = 0;
    size_t bytes = width * 3;
    size_t at = 0;
    for (; at + 25 <= bytes; at += 24) {
      for (int k = 0; k < 3; ++k) {
        uint64_t word;
        uint64_t next;
        std::memcpy(&word, bgr + at + k * 8, 8);
        std::memcpy(&next, bgr + at + k * 8 + 1, 8);
        colour |= (word ^ next) & kPairs[k];
        between |= word ^ (word & kLowBits) * 0xFF;
      }
    }
    for (; at < bytes; at += 3) {
      colour |= static_cast<unsigned>((bgr[at] ^ bgr[at + 1]) | (bgr[at + 1] ^ bgr[at + 2]));
      for (int k = 0; k < 3; ++k) between |= static_cast<uint8_t>(bgr[at + k] + 1) > 1;
    }
    grey = grey && colour == 0;
    blackAndWhite = blackAndWhite && between == 0;
  }
};

}  // namespace

void RgbRow(const Picture* picture, int y, uint8_t* indices, uint8_t* rgb) {
  size_t width = static_cast<size_t>(picture->width);
  if (picture->bitsPerPixel == 24) {
    // Blue, green, red in the picture, turned round straight from its row.
    const uint8_t* bgr = PictureRow(picture, y);
    for (size_t x = 0; x < width * 3; x += 3) {
      rgb[x] = bgr[x + 2];
      rgb[x + 1] = bgr[x + 1];
      rgb[x + 2] = bgr[x];
    }
    return;
  }
  uint8_t table[256][3];
  for (int i = 0; i < PaletteSize(picture); ++i) {
    const uint8_t* bgr = Entry(picture, i);
    table[i][0] = bgr[2];
    table[i][1] = bgr[1];
    table[i][2] = bgr[0];
  }
  GetPictureRow(picture, y, indices);
  for (size_t x = 0; x < width; ++x) std::memcpy(rgb + x * 3, table[indices[x]], 3);
}

NetpbmKind SmallestNetpbmKind(const Picture* picture) {
  Greys greys;
  if (picture->bitsPerPixel == 24) {
    // No palette to judge by: the pixels themselves, up to the first row in colour.
    for (int y = 0; y < picture->height && greys.grey; ++y) {
      greys.TakeRow(PictureRow(picture, y), static_cast<size_t>(picture->width));
    }
  } else {
    for (int i = 0; i < PaletteSize(picture) && greys.grey; ++i) greys.Take(Entry(picture, i));
  }
  if (!greys.grey) return NetpbmKind::kColour;
  return greys.blackAndWhite ? NetpbmKind::kBitmap : NetpbmKind::kGrey;
}

bool WriteNetpbm(const Picture* picture, NetpbmKind kind, FILE* file) {
  size_t width = static_cast<size_t>(picture->width);
  std::vector<uint8_t> scratch(width * 3);
  std::vector<uint8_t> out(width * 3);
  const char* header = kind == NetpbmKind::kBitmap ? "P4\n%d %d\n"
                       : kind == NetpbmKind::kGrey ? "P5\n%d %d\n255\n"
                                                   : "P6\n%d %d\n255\n";
  if (std::fprintf(file, header, picture->width, picture->height) < 0) return false;
  switch (kind) {
    case NetpbmKind::kBitmap:
      return WriteBitmapRows(picture, file, scratch.data(), out.data());
    case NetpbmKind::kGrey:
      return WriteGreyRows(picture, file, scratch.data(), out.data());
    case NetpbmKind::kColour:
      break;
  }
  return WriteColourRows(picture, file, scratch.data(), out.data());
}
