#include "decode/gif.h"

#include "decode/owned.h"

#include <bit>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTableSize = 4096;  // codes of at most 12 bits
constexpr int kMaxCodeWidth = 12;
constexpr int kColourTableBytes = 768;
constexpr size_t kMinWindow = size_t{2} << 20;

// The image data: its sub-blocks read from the file in large chunks, each chunk joined in place
// into one run of code bytes. Offsets count the joined bytes from the first one.
struct CodeSource {
  FILE* file;
  int64_t remaining;  // bytes of the file after the code size; negative when it cannot tell
  OwnedBlock buffer;
  size_t capacity;
  const uint8_t* at;  // the joined bytes of the chunk not yet taken
  const uint8_t* end;
  uint64_t endOffset;   // offset of end
  int blockLeft;        // bytes of the current sub-block that a later chunk holds
  uint64_t blockStart;  // offset of the current sub-block's first byte
  bool ended;           // a zero-length sub-block, the end of the file or a read error was met
  bool cutShort;        // the end of the file (or a read error) came inside the data
  uint64_t cutAt;       // offset of the first byte of the sub-block the end of the file cut
  size_t carry;         // joined bytes of a sub-block held back for the next chunk
  size_t carryFrom;     // where they are in the buffer
};

// The file is read this much at a time; a smaller one in one read.
constexpr size_t kChunkBytes = size_t{16} << 20;
constexpr size_t kUnknownSizeChunk = size_t{1} << 20;
constexpr size_t kLeastChunk = 1024;

// Reads the next chunk and joins its sub-blocks: false once the data has ended. A sub-block the
// chunk ends in is held back for the next one, so that only whole sub-blocks are decoded until
// the file ends, as a read of each sub-block would have it.
bool NextChunk(CodeSource& source) {
  source.at = source.end;
  if (source.ended) return false;
  uint8_t* bytes = source.buffer.get();
  size_t carry = source.carry;
  std::memmove(bytes, bytes + source.carryFrom, carry);
  size_t got = std::fread(bytes + carry, 1, source.capacity - carry, source.file);
  size_t total = carry + got;
  size_t in = carry;
  size_t out = carry;
  size_t blockAt = 0;  // where the current sub-block's bytes begin in the chunk
  while (in < total) {
    if (source.blockLeft == 0) {
      int length = bytes[in++];
      // A zero-length sub-block before the end code ends the data as the end code would.
      if (length == 0) {
        source.ended = true;
        break;
      }
      source.blockLeft = length;
      source.blockStart = source.endOffset + out;
      blockAt = out;
      continue;
    }
    size_t take = total - in;
    if (take > static_cast<size_t>(source.blockLeft)) take = static_cast<size_t>(source.blockLeft);
    std::memmove(bytes + out, bytes + in, take);
    in += take;
    out += take;
    source.blockLeft -= static_cast<int>(take);
  }
  source.carry = 0;
  if (!source.ended && got < source.capacity - carry) {
    // The end of the file: only the bytes that came are decoded. After a read error the
    // sub-block it cut is not decoded at all.
    source.ended = true;
    source.cutShort = true;
    source.cutAt = source.blockLeft > 0 ? source.blockStart : source.endOffset + out;
    if (std::ferror(source.file) && source.blockLeft > 0) out = blockAt;
  } else if (!source.ended && source.blockLeft > 0) {
    source.carryFrom = blockAt;
    source.carry = out - blockAt;
    out = blockAt;
  }
  source.at = bytes;
  source.end = bytes + out;
  source.endOffset += out;
  return out > 0 || !source.ended;
}

// Everything one LoadGif call works with: the code table, the image data and the window of
// decoded pixels. A record of the call; its blocks go with it.
struct GifLoad {
  const LoadContext* context;
  bool stopped;    // the caller's stop flag was seen at the end of a row
  bool fileEnded;  // the decoding reached the end of the file (or a read error) in the data
  CodeSource source;
  // For each code: the last pixel of its string, the code of the string without it, the
  // string's length and first pixel, and where among the decoded pixels it was written.
  uint8_t suffix[kTableSize];
  uint16_t prefix[kTableSize];
  uint16_t length[kTableSize];
  uint8_t first[kTableSize];
  uint32_t where[kTableSize];
  uint8_t stack[kTableSize];  // pixels of one code of a damaged table, in reverse order
  // The decoded pixels, one byte each in the order of the data: the row being filled and what
  // came before it, so that a code's string is copied from where it was written before. Full
  // rows are stored into the picture at once.
  OwnedBlock window;
  size_t windowSize;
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

// Reads entries triples; the triples of a file that ends early are black, and the reading that
// follows meets the end of the file.
void ReadColourTable(FILE* file, uint8_t* table, int entries) {
  size_t size = static_cast<size_t>(entries) * 3;
  size_t got = std::fread(table, 1, size, file);
  std::memset(table + got, 0, size - got);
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

// Copies count pixels from an earlier place of the window: from + count <= to, so the two do not
// overlap. A short string is copied 16 bytes a step: what a step reads past the string
// is garbage written past it, where the window has room.
inline void CopyString(uint8_t* to, const uint8_t* from, size_t count) {
  if (count <= 32) {
    for (size_t i = 0; i < count; i += 16) {
      uint8_t step[16];
      std::memcpy(step, from + i, 16);
      std::memcpy(to + i, step, 16);
    }
  } else {
    std::memcpy(to, from, count);
  }
}

// The eight bytes at bytes as a little-endian number.
inline uint64_t LoadLittle64(const uint8_t* bytes) {
  uint64_t value;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, bytes, 8);
  } else {
    value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | bytes[i];
  }
  return value;
}

// Stores a row of one byte per pixel as PutPictureRow does; a picture of 1 bit a pixel takes
// eight pixels a step, their low bits gathered into one byte by a multiplication.
void StoreGifRow(const uint8_t* pixels, Picture* picture, uint32_t y) {
  if (picture->bitsPerPixel != 1) {
    PutPictureRow(pixels, picture, static_cast<int>(y));
    return;
  }
  uint8_t* row =
      picture->pixels +
      static_cast<size_t>(static_cast<uint32_t>(picture->height) - 1 - y) * picture->rowBytes;
  size_t width = static_cast<size_t>(picture->width);
  size_t whole = width / 8;
  for (size_t i = 0; i < whole; ++i) {
    uint64_t eight = LoadLittle64(pixels + i * 8);
    // Byte b's low bit lands at bit 63 - b.
    row[i] = static_cast<uint8_t>(((eight & 0x0101010101010101u) * 0x8040201008040201u) >> 56);
  }
  if (width % 8 != 0) {
    uint8_t byte = 0;
    for (size_t b = 0; b < width % 8; ++b) {
      byte |= static_cast<uint8_t>((pixels[whole * 8 + b] & 1) << (7 - b));
    }
    row[whole] = byte;
  }
}

constexpr int kBadCodeSize = 1;
constexpr int kNoCodeSize = 2;
constexpr size_t kWindowSlack = 32;

// Reads the initial code size and the image data into the picture's rows: 0 when the data ends,
// kBadCodeSize for a code size outside 2 to 9, kNoCodeSize when the file ends before the code
// size. Sets gif.fileEnded when the end of the file in the data was reached.
int DecodeGifImage(GifLoad& gif, Picture* picture) {
  CodeSource& source = gif.source;
  int codeSize = std::fgetc(source.file);
  if (codeSize == EOF) return kNoCodeSize;
  if (codeSize < 2 || codeSize > 9) return kBadCodeSize;

  const uint32_t width = static_cast<uint32_t>(picture->width);
  const uint32_t height = static_cast<uint32_t>(picture->height);
  uint8_t* const window = gif.window.get();
  const size_t windowSize = gif.windowSize;
  uint32_t windowStart = 0;  // offset of window[0] among the decoded pixels
  size_t filled = 0;         // pixels in the window
  uint32_t rowStart = 0;     // offset of the first pixel of the row being filled
  uint32_t fillRow = 0;

  const int clearCode = 1 << codeSize;
  const int endCode = clearCode + 1;
  const int firstFree = clearCode + 2;
  for (int i = 0; i < clearCode; ++i) {
    gif.first[i] = static_cast<uint8_t>(i);
    gif.length[i] = 1;
  }
  int codeWidth = codeSize + 1;
  int codeLimit = 1 << codeWidth;
  int nextFree = firstFree;

  // The code bits: taken from the low end of bits, which holds count of them.
  uint64_t bits = 0;
  int count = 0;
  const uint8_t* at = source.at;
  const uint8_t* end = source.end;
  auto haveBits = [&](int need) {
    while (count < need) {
      if (end - at >= 8) {
        // Eight bytes at once; the bits above count come again, the same, with the next load.
        bits |= LoadLittle64(at) << count;
        at += (63 - count) >> 3;
        count |= 56;
      } else if (at < end) {
        bits |= static_cast<uint64_t>(*at++) << count;
        count += 8;
      } else {
        if (!NextChunk(source)) return false;
        at = source.at;
        end = source.end;
      }
    }
    return true;
  };
  auto takeCode = [&] {
    int code = static_cast<int>(bits & ((uint64_t{1} << codeWidth) - 1));
    bits >>= codeWidth;
    count -= codeWidth;
    return code;
  };
  // Room for count more pixels: the rows already stored leave the window.
  auto makeRoom = [&](size_t more) {
    if (filled + more + kWindowSlack <= windowSize) return;
    size_t kept = rowStart - windowStart;
    std::memmove(window, window + kept, filled - kept);
    filled -= kept;
    windowStart = rowStart;
  };
  // Stores the rows now full; false once the last row is stored or the stop flag was seen.
  auto storeRows = [&] {
    while (windowStart + filled - rowStart >= width) {
      StoreGifRow(window + (rowStart - windowStart), picture, fillRow);
      rowStart += width;
      if (LoadStopped(gif.context)) gif.stopped = true;
      fillRow = picture->interlaced ? NextInterlacedRow(fillRow, height) : fillRow + 1;
      // Pixels beyond the last row are dropped.
      if (fillRow >= height) return false;
    }
    return !gif.stopped;
  };

  int previousCode = 0;
  int previousPixel = 0;
  uint32_t previousAt = 0;  // where the string of previousCode was written
  // Set by a code beyond the next free entry, until the next clear code: such a code, and the
  // entries made after it, may lead to entries never filled since the last clear code, so their
  // strings are found along the prefix chains, bounded by the table size, rather than copied.
  bool damaged = false;
  bool dataEnded = false;
  // The first code of the data is read as the first code after a clear code is: a pixel of its
  // own that adds no entry, as encoders that leave out the leading clear code write it.
  bool first = true;

  for (;;) {
    if (count < codeWidth && !haveBits(codeWidth)) {
      dataEnded = true;
      break;
    }
    int code = takeCode();
    if (code == endCode) break;

    if (code == clearCode || first) {
      first = false;
      if (code == clearCode) {
        codeWidth = codeSize + 1;
        codeLimit = 1 << codeWidth;
        nextFree = firstFree;
        damaged = false;
        do {
          if (!haveBits(codeWidth)) {
            code = -1;
            break;
          }
          code = takeCode();
        } while (code == clearCode);
        if (code == endCode) break;
      }
      if (code < 0 || code >= nextFree) code = 0;
      previousCode = code;
      previousPixel = code;
      makeRoom(1);
      previousAt = windowStart + static_cast<uint32_t>(filled);
      window[filled++] = static_cast<uint8_t>(code);
      if (!storeRows()) break;
      continue;
    }

    uint32_t here = windowStart + static_cast<uint32_t>(filled);
    int firstPixel;  // the first pixel of the code's string
    if (code > nextFree) damaged = true;
    if (!damaged) {
      bool repeat = code >= nextFree;  // the previous string and its own first pixel
      int from = repeat ? previousCode : code;
      size_t length = gif.length[from];
      makeRoom(length + 1);
      uint8_t* to = window + filled;
      if (from < clearCode) {
        to[0] = static_cast<uint8_t>(from);
      } else if (gif.where[from] >= windowStart) {
        CopyString(to, window + (gif.where[from] - windowStart), length);
      } else {
        int chain = from;
        for (size_t i = length - 1; i > 0; --i) {
          to[i] = gif.suffix[chain];
          chain = gif.prefix[chain];
        }
        to[0] = static_cast<uint8_t>(chain);
      }
      if (repeat) to[length++] = static_cast<uint8_t>(previousPixel);
      filled += length;
      firstPixel = gif.first[from];
    } else {
      // Codes are masked to the code width, so every index below stays within the tables; the
      // string is bounded as well, whatever a damaged file makes of the chains.
      int top = 0;
      int current = code;
      if (code >= nextFree) {
        gif.stack[top++] = static_cast<uint8_t>(previousPixel);
        current = previousCode;
      }
      while (current >= firstFree && top < kTableSize) {
        gif.stack[top++] = gif.suffix[current];
        current = gif.prefix[current];
      }
      if (top < kTableSize) gif.stack[top++] = static_cast<uint8_t>(current);
      makeRoom(static_cast<size_t>(top));
      uint8_t* to = window + filled;
      for (int i = 0; i < top; ++i) to[i] = gif.stack[top - 1 - i];
      filled += static_cast<size_t>(top);
      firstPixel = current;
    }

    if (nextFree < codeLimit) {
      gif.suffix[nextFree] = static_cast<uint8_t>(firstPixel);
      gif.prefix[nextFree] = static_cast<uint16_t>(previousCode);
      if (!damaged) {
        gif.length[nextFree] = static_cast<uint16_t>(gif.length[previousCode] + 1);
        gif.first[nextFree] = gif.first[previousCode];
        gif.where[nextFree] = previousAt;
      }
      ++nextFree;
      previousCode = code;
      previousPixel = firstPixel;
      previousAt = here;
    }
    if (nextFree >= codeLimit && codeWidth < kMaxCodeWidth) {
      codeLimit *= 2;
      ++codeWidth;
    }
    if (windowStart + filled - rowStart >= width && !storeRows()) break;
  }

  picture->fillRow = fillRow;
  if (source.cutShort) {
    // The end of the file counts once a byte of the sub-block it cut was asked for.
    uint64_t taken = (source.endOffset - static_cast<uint64_t>(end - at)) * 8 - count;
    gif.fileEnded = dataEnded || (taken + 7) / 8 > source.cutAt;
  }
  return 0;
}

}  // namespace

int LoadGif(Picture* picture, FILE* file, LoadContext* context) {
  // Entries a damaged file reaches before they are filled read as 0.
  GifLoad gif{};
  gif.source.file = file;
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
    // The window holds a row and the longest string after the rows before it; more rows as
    // well, so that most strings are copied from where they were written.
    gif.windowSize = static_cast<size_t>(width) * 4 + 2 * kTableSize;
    if (gif.windowSize < kMinWindow) gif.windowSize = kMinWindow;
    gif.window.reset(static_cast<uint8_t*>(std::calloc(gif.windowSize, 1)));
    if (!gif.window) return kLoadNoMemory;
    // The rest of the file in one read where it can tell its size.
    int64_t remaining = size < 0 || at < 0 || size < at ? -1 : size - at;
    gif.source.remaining = remaining;
    gif.source.capacity = remaining < 0 ? kUnknownSizeChunk
                          : static_cast<uint64_t>(remaining) < kChunkBytes
                              ? static_cast<size_t>(remaining) + 1
                              : kChunkBytes;
    // Room for a held-back sub-block and a whole one after it.
    if (gif.source.capacity < kLeastChunk) gif.source.capacity = kLeastChunk;
    gif.source.buffer.reset(static_cast<uint8_t*>(std::malloc(gif.source.capacity)));
    if (!gif.source.buffer) return kLoadNoMemory;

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
