#include "decode/pcx.h"

#include "decode/open_file.h"
#include "decode/owned.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr long kHeaderSize = 128;
constexpr long kEndPaletteSize = 768;
constexpr ptrdiff_t kLongestRun = 64;  // a run's count has 6 bits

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

void OpenPcxInput(PcxInput* input, FILE* file) {
  input->file = file;
  input->at = 0;
  input->end = 0;
}

namespace {

// False at the end of the file.
bool Refill(PcxInput* input) {
  input->at = 0;
  input->end = std::fread(input->block, 1, sizeof input->block, input->file);
  return input->end != 0;
}

// One plane of 1 or 8 bits is stored as the picture's row is, so its lines are decoded straight
// into the rows where the row has room for the whole line.
bool StoredAsRow(const PcxHeader& header, const Picture* picture) {
  return header.planes == 1 && (header.bitsPerPlane == 1 || header.bitsPerPlane == 8) &&
         static_cast<uint32_t>(header.bytesPerLine) <= picture->rowBytes;
}

uint8_t* RowStart(Picture* picture, int y) {
  return picture->pixels + static_cast<size_t>(picture->height - 1 - y) * picture->rowBytes;
}

// The three planes of a line (red, green, blue) into one row of blue, green, red triples.
void InterleaveRow(const uint8_t* red, const uint8_t* green, const uint8_t* blue, int width,
                   uint8_t* row) {
  for (int x = 0; x < width; ++x, row += 3) {
    row[0] = blue[x];
    row[1] = green[x];
    row[2] = red[x];
  }
}

}  // namespace

int ReadPcxByte(PcxInput* input) {
  if (input->at == input->end && !Refill(input)) return EOF;
  return input->block[input->at++];
}

void DecodePcxLine(uint8_t* buffer, PcxInput* input, int bytesPerLine, int planes) {
  uint8_t* out = buffer;
  uint8_t* const end = buffer + static_cast<size_t>(bytesPerLine) * planes;
  // Far from the ends of the line and of the block, eight bytes are looked at together: the
  // literals before the first run are copied at once, then that run is stored as a fixed store
  // of the longest run's length, which is cheaper than a copy of the count; what either writes
  // beyond its bytes is written again by what follows.
  const uint8_t* in = input->block + input->at;
  const uint8_t* const stop = input->block + input->end;
  constexpr uint64_t kTopBits = 0x8080808080808080ull;
  while (end - out >= kLongestRun + 8 && stop - in >= 10) {
    uint64_t bytes;
    std::memcpy(&bytes, in, 8);
    std::memcpy(out, &bytes, 8);
    // Bit 7 of each byte whose two top bits are set: the run counts. Without one, the eight
    // are literals and the "run" below stores nothing that stays.
    uint64_t runs = bytes & bytes << 1 & kTopBits;
    size_t found = runs != 0;
    size_t literals = found ? static_cast<size_t>(__builtin_ctzll(runs)) / 8 : 8;
    in += literals;
    out += literals;
    size_t count = found ? in[0] & 0x3F : 0;
    std::memset(out, in[1], kLongestRun);
    in += 2 * found;
    out += count;
  }
  input->at = static_cast<size_t>(in - input->block);
  // The rest one byte at a time, with the block refilled and the line's end watched.
  while (out < end) {
    if (input->at == input->end && !Refill(input)) {
      // Past the end every byte reads as 0xFF, a run of 63 of them, until the line is full.
      std::memset(out, 0xFF, static_cast<size_t>(end - out));
      return;
    }
    // Literal bytes straight from the block, as long as the block and the line last.
    const uint8_t* in = input->block + input->at;
    const uint8_t* const stop = input->block + input->end;
    while (in < stop && out < end && *in < 0xC0) *out++ = *in++;
    input->at = static_cast<size_t>(in - input->block);
    if (out == end || in == stop) continue;
    size_t count = *in & 0x3F;
    ++input->at;
    int value = ReadPcxByte(input);
    if (value == EOF) value = 0xFF;
    // The surplus of a run that overshoots the line belongs to no line.
    if (count > static_cast<size_t>(end - out)) count = static_cast<size_t>(end - out);
    std::memset(out, value, count);
    out += count;
  }
}

void DecodePcxRows(PcxInput* input, const PcxHeader& header, Picture* picture, uint8_t* buffer) {
  int bits = header.bitsPerPlane;
  int planes = header.planes;
  int spacing = header.bytesPerLine;
  bool direct = StoredAsRow(header, picture);
  // Bytes of a row that hold pixels; the padding after them stays zero.
  size_t pixelBytes = (static_cast<size_t>(picture->width) * bits + 7) / 8;
  uint8_t unpacked[kLineBufferSize];
  // Past the end of the file every line is the same run of 0xFF, so a line of planes decoded
  // wholly there serves all that follow: a tiny file that declares long lines costs no more
  // than its rows.
  bool pastTheEnd = false;
  for (int y = 0; y < picture->height; ++y) {
    if (direct) {
      uint8_t* row = RowStart(picture, y);
      DecodePcxLine(row, input, spacing, 1);
      std::memset(row + pixelBytes, 0, picture->rowBytes - pixelBytes);
      continue;
    }
    if (!pastTheEnd) {
      pastTheEnd = input->at == input->end && std::feof(input->file) != 0;
      DecodePcxLine(buffer, input, spacing, planes);
    }
    if (bits == 1) {
      PutPlanarRow(picture, y, buffer, spacing, planes);
    } else if (bits == 2 || bits == 4) {
      UnpackPixels(buffer, bits, picture->width, unpacked);
      PutPictureRow(unpacked, picture, y);
    } else if (planes == 1) {
      PutPictureRow(buffer, picture, y);
    } else {
      InterleaveRow(buffer, buffer + spacing, buffer + 2 * spacing, picture->width,
                    RowStart(picture, y));
    }
  }
}

int LoadPcx(Picture* picture, const char* path) {
  OwnedFile file(OpenPictureFile(path));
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
  // A file that ends early still loads (its missing bytes read as 0xFF), so the declared size
  // alone is limited, before anything is sized from it.
  if (CheckDeclaredSize(width, height) != kLoadOk) return kLoadNoMemory;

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
  PcxInput input;
  OpenPcxInput(&input, file.get());
  DecodePcxRows(&input, header, picture, buffer);
  if (picture->bitsPerPixel == 8) SetPalette(file.get(), header, picture);
  return kLoadOk;
}
