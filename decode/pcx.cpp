#include "decode/pcx.h"

#include "decode/owned.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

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
  int x = 0;
  // Four pixels at a time: twelve bytes built in three words from four bytes of each plane.
  for (; x + 4 <= width; x += 4, row += 12) {
    uint32_t r, g, b;
    std::memcpy(&r, red + x, 4);
    std::memcpy(&g, green + x, 4);
    std::memcpy(&b, blue + x, 4);
    uint32_t w0 = (b & 0xFF) | (g & 0xFF) << 8 | (r & 0xFF) << 16 | (b & 0xFF00) << 16;
    uint32_t w1 = (g >> 8 & 0xFF) | (r & 0xFF00) | (b & 0xFF0000) | (g & 0xFF0000) << 8;
    uint32_t w2 = (r >> 16 & 0xFF) | (b >> 16 & 0xFF00) | (g >> 8 & 0xFF0000) | (r & 0xFF000000);
    std::memcpy(row, &w0, 4);
    std::memcpy(row + 4, &w1, 4);
    std::memcpy(row + 8, &w2, 4);
  }
  for (; x < width; ++x, row += 3) {
    row[0] = blue[x];
    row[1] = green[x];
    row[2] = red[x];
  }
}

// Moves the bytes not read yet to the front of the block and reads more behind them; false
// when the file has no more.
bool TopUp(PcxInput* input) {
  size_t left = input->end - input->at;
  std::memmove(input->block, input->block + input->at, left);
  input->at = 0;
  input->end = left;
  size_t read = std::fread(input->block + left, 1, sizeof input->block - left, input->file);
  input->end += read;
  return read != 0;
}

// A token of a window writes at most 63 literals rounded up to 16 bytes, and a run as 64 bytes.
constexpr ptrdiff_t kWindowRoom = 64 + 64 + 16;
// A window reads its 64 bytes, the value after a count in its last byte, and literals copied
// 16 bytes at a time from there.
constexpr size_t kWindowReach = 64 + 16 + 1;
static_assert(kPcxLineSlack >= static_cast<size_t>(kWindowRoom), "a window needs its room");

// One bit per byte of the 64 at in: bit i set when byte i has its two top bits set.
uint64_t TopBitsMask(const uint8_t* in) {
  uint64_t mask = 0;
  for (int k = 0; k < 8; ++k) {
    uint64_t word;
    std::memcpy(&word, in + 8 * k, 8);
    uint64_t top = (word & word << 1 & 0x8080808080808080ull) >> 7;  // bit 0 of each byte
    // The eight byte flags gathered into eight adjacent bits, byte 0 lowest.
    mask |= ((top * 0x0102040810204080ull) >> 56) << (8 * k);
  }
  return mask;
}

// Of the flagged bytes of a window that starts on a token, those that are run counts: in each
// stretch of flagged bytes the first is a count, the next its value, and so on by twos.
uint64_t RunCounts(uint64_t flagged) {
  constexpr uint64_t kEven = 0x5555555555555555ull;
  uint64_t starts = flagged & ~(flagged << 1);
  // Adding a stretch's first bit clears the stretch: what is cleared began at an even place.
  uint64_t fromEven = flagged & ~(flagged + (starts & kEven));
  return (fromEven & kEven) | (flagged & ~fromEven & ~kEven);
}

// Count bytes and up to 16 more, 16 at a time: one store for the short ones most tokens have,
// whether or not they have any, so that their lengths cost no mispredicted branch. A run is
// stored as 64 bytes whatever its count (at most 63), likewise.
inline void CopyOver(uint8_t* out, const uint8_t* in, size_t count) {
  size_t i = 0;
  do {
    std::memcpy(out + i, in + i, 16);
    i += 16;
  } while (i < count);
}

// The bulk of a line, far from the end of the block: 64 input bytes at a time, the run counts
// among them found at once, each run and the literals before it written with wide stores that
// may reach beyond them (what follows writes those bytes again) but never past limit. Stops
// where limit comes near, or at the token that reaches the line's end (literals cut there,
// the rest of a run past end left in the bytes up to limit); returns the new output position,
// past end after such a run.
uint8_t* DecodeWindows(PcxInput* input, uint8_t* out, uint8_t* const end, uint8_t* const limit) {
  constexpr ptrdiff_t kRoom = kWindowRoom;
  const uint8_t* in = input->block + input->at;
  const uint8_t* const stop = input->block + input->end;
  while (static_cast<size_t>(stop - in) >= kWindowReach && limit - out >= kRoom && out < end) {
    uint64_t counts = RunCounts(TopBitsMask(in));
    size_t next = 0;  // the window's next token
    bool full = false;
    while (counts) {
      if (limit - out < kRoom || out >= end) {
        full = true;
        break;
      }
      size_t at = static_cast<size_t>(__builtin_ctzll(counts));
      counts &= counts - 1;
      size_t literals = at - next;
      if (literals >= static_cast<size_t>(end - out)) {
        // The line ends among the literals or just after them.
        size_t rest = static_cast<size_t>(end - out);
        CopyOver(out, in + next, rest);
        out = end;
        next += rest;
        full = true;
        break;
      }
      CopyOver(out, in + next, literals);
      out += literals;
      size_t count = in[at] & 0x3F;
      std::memset(out, in[at + 1], 64);
      out += count;
      next = at + 2;
    }
    if (!full && next < 64 && (limit - out < kRoom || out >= end)) full = true;
    if (!full && next < 64) {
      // Literals to the end of the window, or to the end of the line.
      size_t literals = std::min<size_t>(64 - next, static_cast<size_t>(end - out));
      CopyOver(out, in + next, literals);
      out += literals;
      next += literals;
      full = out == end;
    }
    in += next;
    if (full) break;
  }
  input->at = static_cast<size_t>(in - input->block);
  return out;
}

}  // namespace

int ReadPcxByte(PcxInput* input) {
  if (input->at == input->end && !Refill(input)) return EOF;
  return input->block[input->at++];
}

bool DecodePcxLine(uint8_t* buffer, PcxInput* input, int bytesPerLine, int planes, size_t slack) {
  uint8_t* out = buffer;
  uint8_t* const end = buffer + static_cast<size_t>(bytesPerLine) * planes;
  uint8_t* const limit = end + slack;
  // Windows of 64 bytes while the line lasts, the block topped up when it runs low; the exact
  // loop below finishes the last bytes of the line (without slack after it) and the end of
  // the file.
  for (;;) {
    out = DecodeWindows(input, out, end, limit);
    if (out >= end) return true;
    if (limit - out < kWindowRoom || input->end - input->at >= kWindowReach) break;
    if (!TopUp(input)) break;
  }
  // The rest one byte at a time, with the block refilled and the line's end watched.
  while (out < end) {
    if (input->at == input->end && !Refill(input)) {
      // Past the end every byte reads as 0xFF, a run of 63 of them, until the line is full.
      std::memset(out, 0xFF, static_cast<size_t>(end - out));
      return false;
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
    if (value == EOF) {
      std::memset(out, 0xFF, static_cast<size_t>(end - out));
      return false;
    }
    // The surplus of a run that overshoots the line belongs to no line.
    if (count > static_cast<size_t>(end - out)) count = static_cast<size_t>(end - out);
    std::memset(out, value, count);
    out += count;
  }
  return true;
}

int DecodePcxRows(PcxInput* input, const PcxHeader& header, Picture* picture, uint8_t* buffer,
                  uint8_t* unpacked, const LoadContext* context) {
  int bits = header.bitsPerPlane;
  int planes = header.planes;
  int spacing = header.bytesPerLine;
  bool direct = StoredAsRow(header, picture);
  // Bytes of a row that hold pixels; the padding after them stays zero.
  size_t pixelBytes = (static_cast<size_t>(picture->width) * bits + 7) / 8;
  // Past the end of the file every line is the same run of 0xFF, so a line of planes decoded
  // wholly there serves all that follow: a tiny file that declares long lines costs no more
  // than its rows.
  bool pastTheEnd = false;
  bool complete = true;
  for (int y = 0; y < picture->height; ++y) {
    if (LoadStopped(context)) return kLoadStopped;
    if (direct) {
      uint8_t* row = RowStart(picture, y);
      complete = DecodePcxLine(row, input, spacing, 1) && complete;
      std::memset(row + pixelBytes, 0, picture->rowBytes - pixelBytes);
      continue;
    }
    if (!pastTheEnd) {
      pastTheEnd = input->at == input->end && std::feof(input->file) != 0;
      complete = DecodePcxLine(buffer, input, spacing, planes, kPcxLineSlack) && complete;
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
  return complete ? kLoadOk : kLoadShortRead;
}

int LoadPcx(Picture* picture, FILE* file, LoadContext* context) {
  uint8_t bytes[kHeaderSize];
  if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return kLoadTooWide;
  PcxHeader header = ParseHeader(bytes);

  // Everything a block is sized from is checked before anything is allocated.
  if (header.xmax < header.xmin || header.ymax < header.ymin) return kLoadDamaged;
  int width = header.xmax - header.xmin + 1;
  int height = header.ymax - header.ymin + 1;
  int bits = header.bitsPerPlane;
  int planes = header.planes;
  if (!LayoutKnown(bits, planes)) return kLoadUnsupported;
  if (header.bytesPerLine < PlaneBytesNeeded(bits, width)) return kLoadDamaged;
  // A file that ends early still loads (its missing bytes read as 0xFF), so the declared size
  // alone is limited, before anything is sized from it.
  if (CheckDeclaredSize(width, height, context) != kLoadOk) return kLoadNoMemory;
  // At best a line is runs of 63 bytes, two bytes each (a run never reaches into the next line).
  uint64_t lineLeast =
      std::max<uint64_t>(1, 2 * (static_cast<uint64_t>(planes) * header.bytesPerLine / 63));
  int64_t size = StreamSize(file);
  int fits =
      CheckFileCanHold(context, width, height, bits * planes, size < 0 ? -1 : size - kHeaderSize,
                       lineLeast * static_cast<uint64_t>(height));
  if (fits != kLoadOk) return fits;

  // The encoded line of every plane, and the line's pixels one byte each.
  size_t lineBytes = static_cast<size_t>(planes) * header.bytesPerLine;
  OwnedBlock line(static_cast<uint8_t*>(std::malloc(lineBytes + kPcxLineSlack)));
  OwnedBlock unpacked(static_cast<uint8_t*>(std::malloc(static_cast<size_t>(width))));
  // The input's block is large: on the heap, so that a reader thread's stack stays small.
  std::unique_ptr<PcxInput> input(new (std::nothrow) PcxInput);
  if (!line || !unpacked || !input) return kLoadNoMemory;

  if (AllocatePicture(picture, bits * planes, width, height) != 0) return kLoadNoMemory;

  // The palette at the end is read after the rows, as the file is read front to back.
  if (picture->bitsPerPixel != 8) SetPalette(file, header, picture);
  OpenPcxInput(input.get(), file);
  int rows = DecodePcxRows(input.get(), header, picture, line.get(), unpacked.get(), context);
  if (rows == kLoadStopped) return rows;
  if (picture->bitsPerPixel == 8) SetPalette(file, header, picture);
  if (rows == kLoadOk) return kLoadOk;
  context->incomplete = 1;
  return LoadFailure(context, kLoadShortRead,
                     "incomplete picture: the file ends before its lines do");
}
