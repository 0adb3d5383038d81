#include "decode/gif.h"

#include "decode/owned.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTableSize = 4096;  // codes of at most 12 bits
constexpr int kMaxCodeWidth = 12;
constexpr int kColourTableBytes = 768;

// Everything one LoadGif call works with: the work tables, the code reader and the sub-block
// being read. A record of the call, on its stack; its blocks go with it.
struct GifLoad {
  FILE* file;
  const LoadContext* context;
  bool stopped;                 // the caller's stop flag was seen at the end of a row
  uint8_t suffix[kTableSize];   // last pixel of the string of each code
  uint16_t prefix[kTableSize];  // code of the string without its last pixel
  uint8_t stack[kTableSize];    // pixels of one code, in reverse order
  OwnedBlock row;               // one byte per pixel of the row being filled
  size_t rowSize;

  int initialCodeSize;
  int codeWidth;
  int clearCode;
  int endCode;
  int firstFree;
  int nextFree;
  int codeLimit;
  int codeMask;
  int bitsLeft;  // bits of currentByte not yet used
  int currentByte;
  int blockLeft;   // bytes of the current sub-block not yet taken
  int blockAt;     // read position in blockBuffer
  bool dataEnded;  // a zero-length sub-block, the end of the file or a read error was met
  bool fileEnded;  // the end of the file (or a read error) came inside the data
  uint8_t blockBuffer[255];
};

// Entries 2^(n+1) of a colour table and the depth asked of AllocatePicture for them.
int TableEntries(int flags) {
  return 1 << ((flags & 7) + 1);
}

int RequestedBits(int entries) {
  if (entries <= 2) return 1;
  if (entries <= 4) return 2;
  if (entries <= 8) return 3;
  if (entries <= 16) return 4;
  return 8;
}

unsigned Word(const uint8_t* bytes) {
  return bytes[0] | (bytes[1] << 8);
}

// Reads a length byte and skips that many bytes; the length, or -1 at the end of the file.
int SkipSubBlock(FILE* file) {
  int length = std::fgetc(file);
  if (length == EOF) return -1;
  for (int i = 0; i < length; ++i) {
    if (std::fgetc(file) == EOF) return -1;
  }
  return length;
}

void SkipSubBlocks(FILE* file) {
  while (SkipSubBlock(file) > 0) {
  }
}

// Next data byte from the sub-blocks, or -1 once the data has ended.
int FetchByte(GifLoad& gif) {
  FILE* file = gif.file;
  if (gif.dataEnded) return -1;
  if (gif.blockLeft == 0) {
    int length = std::fgetc(file);
    // A zero-length sub-block before the end code ends the data as the end code would.
    if (length == EOF || length == 0) {
      gif.dataEnded = true;
      gif.fileEnded = length == EOF;
      return -1;
    }
    size_t got = std::fread(gif.blockBuffer, 1, static_cast<size_t>(length), file);
    if (got < static_cast<size_t>(length)) gif.fileEnded = true;
    // Only the bytes that came are decoded, never what an earlier sub-block left in the buffer.
    if (std::ferror(file) || got == 0) {
      gif.dataEnded = true;
      return -1;
    }
    gif.blockLeft = static_cast<int>(got);
    gif.blockAt = 0;
  }
  --gif.blockLeft;
  return gif.blockBuffer[gif.blockAt++];
}

// Reads entries triples; the triples of a file that ends early are black, and the reading that
// follows meets the end of the file.
void ReadColourTable(FILE* file, uint8_t* table, int entries) {
  size_t size = static_cast<size_t>(entries) * 3;
  size_t got = std::fread(table, 1, size, file);
  std::memset(table + got, 0, size - got);
}

void ResetCodeTable(GifLoad& gif) {
  gif.codeWidth = gif.initialCodeSize + 1;
  gif.codeLimit = 1 << gif.codeWidth;
  gif.codeMask = gif.codeLimit - 1;
  gif.nextFree = gif.firstFree;
}

// The next picture row of an interlaced image after row, along the four passes; height when
// every pass has ended.
uint32_t NextInterlacedRow(uint32_t row, uint32_t height) {
  static const uint32_t passStart[] = {0, 4, 2, 1};
  int pass;
  uint32_t step;
  if (row % 8 == 0) {
    pass = 0;
    step = 8;
  } else if (row % 4 == 0) {
    pass = 1;
    step = 8;
  } else if (row % 2 == 0) {
    pass = 2;
    step = 4;
  } else {
    pass = 3;
    step = 2;
  }
  uint32_t next = row + step;
  while (next >= height) {
    if (++pass > 3) return height;
    next = passStart[pass];
  }
  return next;
}

}  // namespace

int ReadGifVersion(FILE* file) {
  uint8_t signature[6];
  if (std::fread(signature, 1, 6, file) != 6) return 0;
  if (std::memcmp(signature, "GIF", 3) != 0) return 0;
  // Decimal conversion of the two version characters, stopping at the first non-digit.
  unsigned number = 0;
  for (int i = 3; i < 5 && signature[i] >= '0' && signature[i] <= '9'; ++i) {
    number = number * 10 + (signature[i] - '0');
  }
  unsigned letter = static_cast<unsigned>(signature[5] - 'a') & 0xFF;
  return static_cast<int>((number % 256) * 256 + letter);
}

int ProbeGif(FILE* file) {
  if (std::fseek(file, 0, SEEK_SET) != 0) return 0;
  int version = ReadGifVersion(file);
  return version == 87 * 256 || version == 89 * 256 ? 1 : 0;
}

namespace {

// The next code of the image data, or -1 when the data has ended or cannot be read.
int ReadGifCode(GifLoad& gif) {
  if (gif.bitsLeft == 0) {
    int byte = FetchByte(gif);
    if (byte < 0) return -1;
    gif.currentByte = byte;
    gif.bitsLeft = 8;
  }
  int value = gif.currentByte >> (8 - gif.bitsLeft);
  while (gif.bitsLeft < gif.codeWidth) {
    int byte = FetchByte(gif);
    if (byte < 0) return -1;
    gif.currentByte = byte;
    value |= byte << gif.bitsLeft;
    gif.bitsLeft += 8;
  }
  gif.bitsLeft -= gif.codeWidth;
  return value & gif.codeMask;
}

// Ends the row once its last column is filled: stores it and moves to the next row.
void EndGifRow(GifLoad& gif, Picture* picture) {
  if (picture->fillColumn < static_cast<uint32_t>(picture->width)) return;
  uint32_t height = static_cast<uint32_t>(picture->height);
  picture->fillColumn = 0;
  // Pixels beyond the last row are dropped, and the row position stays there.
  if (picture->fillRow >= height) return;
  PutPictureRow(gif.row.get(), picture, static_cast<int>(picture->fillRow));
  if (LoadStopped(gif.context)) gif.stopped = true;
  if (picture->interlaced) {
    picture->fillRow = NextInterlacedRow(picture->fillRow, height);
  } else {
    ++picture->fillRow;
  }
}

// Appends the low 8 bits of value to the row being filled and stores the row once it is full.
void PutGifPixel(GifLoad& gif, Picture* picture, int value) {
  if (picture->fillColumn < gif.rowSize) {
    gif.row.get()[picture->fillColumn] = static_cast<uint8_t>(value);
  }
  ++picture->fillColumn;
  EndGifRow(gif, picture);
}

// Puts the top pixels of the stack, last pushed first, as that many PutGifPixel calls would,
// but a row's share at a time: a code's string is copied in one loop rather than a call each.
void PutGifStack(GifLoad& gif, Picture* picture, int top) {
  uint32_t width = static_cast<uint32_t>(picture->width);
  if (width == 0) return;  // no picture was sized
  while (top > 0) {
    uint32_t column = picture->fillColumn;
    uint32_t count = width - column;
    if (count > static_cast<uint32_t>(top)) count = static_cast<uint32_t>(top);
    // Columns past the row buffer are dropped, as PutGifPixel drops them.
    uint32_t stored = column < gif.rowSize ? static_cast<uint32_t>(gif.rowSize) - column : 0;
    if (stored > count) stored = count;
    uint8_t* out = gif.row.get() + column;
    const uint8_t* in = gif.stack + top - 1;
    for (uint32_t i = 0; i < stored; ++i) out[i] = *(in - i);
    top -= static_cast<int>(count);
    picture->fillColumn = column + count;
    EndGifRow(gif, picture);
  }
}

constexpr int kBadCodeSize = 1;
constexpr int kNoCodeSize = 2;

// Reads the initial code size and the image data, feeding every pixel to PutGifPixel: 0 when the
// data ends, kBadCodeSize for a code size outside 2 to 9, kNoCodeSize when the file ends before
// the code size.
int DecodeGifImage(GifLoad& gif, Picture* picture) {
  int codeSize = std::fgetc(gif.file);
  if (codeSize == EOF) return kNoCodeSize;
  if (codeSize < 2 || codeSize > 9) return kBadCodeSize;

  gif.dataEnded = false;
  gif.initialCodeSize = codeSize;
  gif.clearCode = 1 << codeSize;
  gif.endCode = gif.clearCode + 1;
  gif.firstFree = gif.clearCode + 2;
  ResetCodeTable(gif);
  int previousCode = 0;
  int previousPixel = 0;
  // The first code of the data is read as the first code after a clear code is: a pixel of its
  // own that adds no entry, as encoders that leave out the leading clear code write it.
  bool first = true;

  for (;;) {
    int code = ReadGifCode(gif);
    if (code < 0 || code == gif.endCode) return 0;

    if (code == gif.clearCode || first) {
      first = false;
      if (code == gif.clearCode) {
        ResetCodeTable(gif);
        do {
          code = ReadGifCode(gif);
        } while (code == gif.clearCode);
        if (code == gif.endCode) return 0;
      }
      if (code < 0 || code >= gif.nextFree) code = 0;
      previousCode = code;
      previousPixel = code;
      PutGifPixel(gif, picture, code);
      continue;
    }

    // Codes are masked to the code width, so every index below stays within the tables; the
    // stack is bounded as well, whatever a damaged file makes of the chains.
    int top = 0;
    int current = code;
    if (code >= gif.nextFree) {
      gif.stack[top++] = static_cast<uint8_t>(previousPixel);
      current = previousCode;
    }
    while (current >= gif.firstFree && top < kTableSize) {
      gif.stack[top++] = gif.suffix[current];
      current = gif.prefix[current];
    }
    if (top < kTableSize) gif.stack[top++] = static_cast<uint8_t>(current);

    if (gif.nextFree < gif.codeLimit) {
      gif.suffix[gif.nextFree] = static_cast<uint8_t>(current);
      gif.prefix[gif.nextFree] = static_cast<uint16_t>(previousCode);
      ++gif.nextFree;
      previousCode = code;
      previousPixel = current;
    }
    if (gif.nextFree >= gif.codeLimit && gif.codeWidth < kMaxCodeWidth) {
      gif.codeLimit *= 2;
      ++gif.codeWidth;
      gif.codeMask = gif.codeLimit - 1;
    }

    PutGifStack(gif, picture, top);
    if (gif.stopped) return 0;
    // Once the last row is stored, every further pixel would be dropped.
    if (picture->fillRow >= static_cast<uint32_t>(picture->height)) return 0;
  }
}

}  // namespace

int LoadGif(Picture* picture, FILE* file, LoadContext* context) {
  // Entries a damaged file reaches before they are filled read as 0.
  GifLoad gif{};
  gif.file = file;
  gif.context = context;

  if (ReadGifVersion(file) == 0) return kLoadUnsupported;

  uint8_t screen[7];
  if (std::fread(screen, 1, sizeof screen, file) != sizeof screen) return kLoadTooWide;
  uint8_t globalTable[kColourTableBytes] = {};
  uint8_t currentTable[kColourTableBytes];
  int entries = TableEntries(screen[4]);
  int bits = RequestedBits(entries);
  bool haveTable = (screen[4] & 0x80) != 0;
  if (haveTable) {
    ReadColourTable(file, globalTable, entries);
  }
  std::memcpy(currentTable, globalTable, sizeof currentTable);

  int result = kLoadDamaged;
  for (;;) {
    int introducer = std::fgetc(file);
    if (introducer == 0x21) {
      int label = std::fgetc(file);
      if (label == 0xF9) {
        if (SkipSubBlock(file) >= 0) SkipSubBlock(file);
      } else if (label == 0x01 || label == 0xFE || label == 0xFF) {
        SkipSubBlocks(file);
      }
      // Any other label: the byte after it is read as the next block introducer.
      continue;
    }
    if (introducer != 0x2C) break;  // the trailer, any other byte or the end of the file

    uint8_t descriptor[9];
    if (std::fread(descriptor, 1, sizeof descriptor, file) != sizeof descriptor) {
      return kLoadTooWide;
    }
    int flags = descriptor[8];
    if (flags & 0x80) {
      entries = TableEntries(flags);
      bits = RequestedBits(entries);
      haveTable = true;
      ReadColourTable(file, currentTable, entries);
    }
    int width = static_cast<int>(Word(descriptor + 4));
    int height = static_cast<int>(Word(descriptor + 6));
    // Refused before a wide row buffer or the picture is sized from them.
    if (CheckDeclaredSize(width, height, context) != kLoadOk) return kLoadNoMemory;
    if (width == 0 || height == 0) {
      return LoadFailure(context, kLoadDamaged, "damaged data: an image of %d x %d pixels", width,
                         height);
    }
    // A code of at least 3 bits stands for at most 4096 pixels.
    int64_t size = StreamSize(file);
    long at = std::ftell(file);
    int fits = CheckFileCanHold(context, width, height, bits, size < 0 || at < 0 ? -1 : size - at,
                                static_cast<uint64_t>(width) * height * 3 / (8 * kTableSize));
    if (fits != kLoadOk) return fits;
    // The row buffer has the row's width (one byte at least, for a picture of no columns).
    gif.rowSize = width > 0 ? static_cast<size_t>(width) : 1;
    gif.row.reset(static_cast<uint8_t*>(std::malloc(gif.rowSize)));
    if (!gif.row) return kLoadNoMemory;

    int allocated = AllocatePicture(picture, bits, width, height);
    // Without any colour table the grey ramp of AllocatePicture stays.
    if (picture->palette && haveTable) CopyPalette(currentTable, picture->palette, entries, 0);
    if (allocated != 0) return kLoadNoMemory;

    picture->interlaced = (flags & 0x40) ? 1 : 0;
    picture->fillColumn = 0;
    picture->fillRow = 0;
    if (LoadStopped(context)) return kLoadStopped;
    result = DecodeGifImage(gif, picture);
    if (gif.stopped) return kLoadStopped;
    bool filled = picture->fillRow >= static_cast<uint32_t>(height);
    picture->interlaced = 0;
    picture->fillColumn = 0;
    picture->fillRow = 0;
    if (result == kBadCodeSize) {
      return LoadFailure(context, kLoadDamaged, "damaged data: a bad LZW code size");
    }
    if (result == kNoCodeSize || (gif.fileEnded && !filled)) {
      context->incomplete = 1;
      return LoadFailure(context, kLoadShortRead,
                         result == kNoCodeSize
                             ? "incomplete picture: the file ends after the image "
                               "descriptor"
                             : "incomplete picture: the file ends in the image data");
    }
    // Only the first image is shown; nothing after it is read.
    break;
  }
  return result;
}
