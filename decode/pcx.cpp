#include "decode/pcx.h"

#include "decode/owned.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr long kHeaderSize = 128;
constexpr long kEndPaletteSize = 768;

uint16_t Word(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

PcxHeader ParseHeader(const uint8_t* bytes) {
  PcxHeader header{};
  header.manufacturer = bytes[0];
  header.version = bytes[1];
  header.encoding = bytes[2];
  header.bitsPerPlane = bytes[3];
  header.xmin = Word(bytes + 4);
  header.ymin = Word(bytes + 6);
  header.xmax = Word(bytes + 8);
  header.ymax = Word(bytes + 10);
  std::memcpy(header.palette, bytes + 16, sizeof header.palette);
  header.planes = bytes[65];
  header.bytesPerLine = Word(bytes + 66);
  return header;
}

// The layouts that have a meaning: 1 bit in 1 to 8 planes, 2 or 4 bits packed in one plane,
// 8 bits in one plane (palette), three planes (red, green, blue) or four (the fourth ignored).
bool LayoutKnown(int bits, int planes) {
  switch (bits) {
    case 1:
      return planes >= 1 && planes <= 8;
    case 2:
    case 4:
      return planes == 1;
    case 8:
      return planes == 1 || planes == 3 || planes == 4;
    default:
      return false;
  }
}

// Bytes of one plane line that the width needs.
long PlaneBytesNeeded(int bits, int width) {
  return (static_cast<long>(width) * bits + 7) / 8;
}

// Spreads packed pixels of 2 or 4 bits, leftmost in the high bits, to one byte each.
void UnpackPixels(const uint8_t* source, int bits, int width, uint8_t* destination) {
  int perByte = 8 / bits;
  int mask = (1 << bits) - 1;
  for (int x = 0; x < width; ++x) {
    int shift = 8 - bits * (x % perByte + 1);
    destination[x] = static_cast<uint8_t>(source[x / perByte] >> shift & mask);
  }
}

// The 256 entries of red, green, blue that end the file; the byte before them is not tested.
// A file too short to hold them leaves the palette as it is.
void ReadEndPalette(FILE* file, Picture* picture) {
  if (std::fseek(file, 0, SEEK_END) != 0) return;
  long size = std::ftell(file);
  if (size < kHeaderSize + kEndPaletteSize) return;
  if (std::fseek(file, size - kEndPaletteSize, SEEK_SET) != 0) return;
  uint8_t entries[kEndPaletteSize];
  if (std::fread(entries, 1, sizeof entries, file) != sizeof entries) return;
  CopyPalette(entries, picture->palette, 256, 0);
}

void SetPalette(FILE* file, const PcxHeader& header, Picture* picture) {
  if (!picture->palette) return;
  if (picture->bitsPerPixel == 1) {
    // Monochrome is black on white whatever the header palette holds.
    static const uint8_t blackWhite[6] = {0, 0, 0, 255, 255, 255};
    CopyPalette(blackWhite, picture->palette, 2, 1);
  } else if (picture->bitsPerPixel == 4) {
    int count = 1 << (header.bitsPerPlane * header.planes);
    CopyPalette(header.palette, picture->palette, count, 0);
  } else if (picture->bitsPerPixel == 8) {
    ReadEndPalette(file, picture);
  }
}

}  // namespace

int ProbePcx(FILE* file) {
  if (std::fseek(file, 0, SEEK_SET) != 0) return 0;
  int manufacturer = std::fgetc(file);
  int version = std::fgetc(file);
  return manufacturer == 0x0A && version != EOF && version >= 2 ? 1 : 0;
}

void DecodePcxLine(uint8_t* buffer, FILE* file, int bytesPerLine, int planes) {
  long total = static_cast<long>(bytesPerLine) * planes;
  long n = 0;
  while (n < total) {
    int c = std::fgetc(file);
    if (c == EOF) {
      // Past the end every byte reads as 0xFF, a run of 63 of them, until the line is full.
      std::memset(buffer + n, 0xFF, static_cast<size_t>(total - n));
      return;
    }
    if ((c & 0xC0) != 0xC0) {
      buffer[n++] = static_cast<uint8_t>(c);
      continue;
    }
    long count = c & 0x3F;
    int value = std::fgetc(file);
    if (value == EOF) value = 0xFF;
    // The surplus of a run that overshoots the line belongs to no line.
    if (count > total - n) count = total - n;
    std::memset(buffer + n, value, static_cast<size_t>(count));
    n += count;
  }
}

void DecodePcxRows(FILE* file, const PcxHeader& header, Picture* picture, uint8_t* buffer) {
  int bits = header.bitsPerPlane;
  int planes = header.planes;
  int spacing = header.bytesPerLine;
  uint8_t unpacked[kLineBufferSize];
  for (int y = 0; y < picture->height; ++y) {
    DecodePcxLine(buffer, file, spacing, planes);
    if (bits == 1) {
      PutPlanarRow(picture, y, buffer, spacing, planes);
    } else if (bits == 2 || bits == 4) {
      UnpackPixels(buffer, bits, picture->width, unpacked);
      PutPictureRow(unpacked, picture, y);
    } else if (planes == 1) {
      PutPictureRow(buffer, picture, y);
    } else {
      PutChannelRow(buffer, picture, y, 2, 3);
      PutChannelRow(buffer + spacing, picture, y, 1, 3);
      PutChannelRow(buffer + 2 * spacing, picture, y, 0, 3);
    }
  }
}

int LoadPcx(Picture* picture, const char* path) {
  OwnedFile file(std::fopen(path, "rb"));
  if (!file) return kLoadCannotOpen;

  uint8_t bytes[kHeaderSize];
  if (std::fread(bytes, 1, sizeof bytes, file.get()) != sizeof bytes) return kLoadTooWide;
  PcxHeader header = ParseHeader(bytes);

  // Everything a block is sized from is checked before anything is allocated.
  if (header.xmax < header.xmin || header.ymax < header.ymin) return kLoadDamaged;
  int width = header.xmax - header.xmin + 1;
  int height = header.ymax - header.ymin + 1;
  if (width >= 4096) return kLoadTooWide;
  int bits = header.bitsPerPlane;
  int planes = header.planes;
  if (!LayoutKnown(bits, planes)) return kLoadUnsupported;
  if (header.bytesPerLine < PlaneBytesNeeded(bits, width)) return kLoadDamaged;

  // Lines that do not fit the shared buffer get one of their own.
  size_t lineBytes = static_cast<size_t>(planes) * header.bytesPerLine;
  OwnedBlock wideLine;
  uint8_t* buffer = lineBuffer;
  if (lineBytes > sizeof lineBuffer) {
    wideLine.reset(static_cast<uint8_t*>(std::malloc(lineBytes)));
    if (!wideLine) return kLoadNoMemory;
    buffer = wideLine.get();
  }

  if (AllocatePicture(picture, bits * planes, width, height) != 0) return kLoadNoMemory;
  std::snprintf(picture->name, sizeof picture->name, "%s", path);

  // The palette at the end is read after the rows, as the file is read front to back.
  if (picture->bitsPerPixel != 8) SetPalette(file.get(), header, picture);
  DecodePcxRows(file.get(), header, picture, buffer);
  if (picture->bitsPerPixel == 8) SetPalette(file.get(), header, picture);
  return kLoadOk;
}
