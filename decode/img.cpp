#include "decode/img.h"

#include "decode/owned.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int kHeaderBytes = 16;
constexpr long kWideRun = 128;  // the store of a solid run, which is at most 127 bytes

uint16_t BigWord(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

ImgHeader ParseHeader(const uint8_t* bytes) {
  ImgHeader header{};
  header.version = BigWord(bytes);
  header.headerLength = BigWord(bytes + 2);
  header.planes = BigWord(bytes + 4);
  header.patternLength = BigWord(bytes + 6);
  header.pixelWidth = BigWord(bytes + 8);
  header.pixelHeight = BigWord(bytes + 10);
  header.lineWidth = BigWord(bytes + 12);
  header.lineCount = BigWord(bytes + 14);
  return header;
}

long PlaneLineBytes(const ImgHeader& header) {
  return (static_cast<long>(header.lineWidth) + 7) / 8;
}

// False at the end of the file, which stays the end from then on.
bool Refill(ImgInput* input) {
  input->at = 0;
  input->end = input->ended ? 0 : std::fread(input->block, 1, sizeof input->block, input->file);
  if (input->end == 0) input->ended = true;
  return input->end != 0;
}

inline int NextByte(ImgInput* input) {
  if (input->at == input->end && !Refill(input)) return EOF;
  return input->block[input->at++];
}

// Gives back the byte just read.
void UnreadImgByte(ImgInput* input) {
  --input->at;
}

// Writes into one scan line of a known size; what would fall past its end is dropped, while
// the position still moves on as the records say.
struct LineWriter {
  uint8_t* buffer;
  long size;
  long position;

  void Fill(uint8_t value, long count) {
    if (position < size) {
      long room = size - position;
      std::memset(buffer + position, value, static_cast<size_t>(count < room ? count : room));
    }
    position += count;
  }
  void Copy(const uint8_t* bytes, long count) {
    if (position < size) {
      long room = size - position;
      std::memcpy(buffer + position, bytes, static_cast<size_t>(count < room ? count : room));
    }
    position += count;
  }
  // count copies of the pattern of length bytes, one after the other: the first one written,
  // then what is written copied after itself, doubling, in a few copies rather than count.
  void Repeat(const uint8_t* pattern, long length, int count) {
    long total = length * count;
    if (position < size && total > 0) {
      long room = size - position;
      long wanted = total < room ? total : room;
      uint8_t* out = buffer + position;
      long done = length < wanted ? length : wanted;
      std::memcpy(out, pattern, static_cast<size_t>(done));
      while (done < wanted) {
        long part = done < wanted - done ? done : wanted - done;
        std::memcpy(out + done, out, static_cast<size_t>(part));
        done += part;
      }
    }
    position += total;
  }
  // Takes count bytes of the input into the line, those past its end dropped; false when the
  // file ended first (what came is kept).
  bool Read(ImgInput* input, long count) {
    while (count > 0) {
      if (input->at == input->end && !Refill(input)) return false;
      long part = static_cast<long>(input->end - input->at);
      if (part > count) part = count;
      Copy(input->block + input->at, part);
      input->at += static_cast<size_t>(part);
      count -= part;
    }
    return true;
  }
};

// count bytes of the input into bytes; false when the file ended first.
bool ReadImgBytes(ImgInput* input, uint8_t* bytes, size_t count) {
  while (count > 0) {
    if (input->at == input->end && !Refill(input)) return false;
    size_t part = std::min(count, input->end - input->at);
    std::memcpy(bytes, input->block + input->at, part);
    input->at += part;
    bytes += part;
    count -= part;
  }
  return true;
}

// An XIMG header extension: "XIMG", colour model 0 (RGB), then 2^planes entries of red, green
// and blue from 0 to 1000. Anything else keeps the grey ramp.
void ReadXimgPalette(const uint8_t* extension, long length, int planes, Picture* picture) {
  if (!picture->palette || length < 6) return;
  if (std::memcmp(extension, "XIMG", 4) != 0 || BigWord(extension + 4) != 0) return;
  int count = 1 << planes;
  if (length < 6 + count * 6L) return;
  uint8_t triples[256 * 3];
  for (int i = 0; i < count * 3; ++i) {
    unsigned value = BigWord(extension + 6 + i * 2);
    if (value > 1000) value = 1000;
    triples[i] = static_cast<uint8_t>((value * 255 + 500) / 1000);
  }
  CopyPalette(triples, picture->palette, count, 0);
}

}  // namespace

int ProbeImg(FILE* file) {
  if (std::fseek(file, 0, SEEK_SET) != 0) return 0;
  int first = std::fgetc(file);
  int second = std::fgetc(file);
  return first == 0x00 && second == 0x01 ? 1 : 0;
}

bool OpenImgInput(ImgInput* input, FILE* file, int patternLength) {
  input->file = file;
  input->at = 0;
  input->end = 0;
  input->ended = false;
  input->pattern = input->shortPattern;
  if (patternLength > static_cast<int>(sizeof input->shortPattern)) {
    input->pattern = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(patternLength)));
  }
  return input->pattern != nullptr;
}

void CloseImgInput(ImgInput* input) {
  if (input->pattern != input->shortPattern) std::free(input->pattern);
  input->pattern = nullptr;
}

int ReadImgByte(ImgInput* input) {
  return NextByte(input);
}

namespace {

// The longest record after its first byte (a bit string: its count and 255 bytes, or a pattern
// run of up to 255 pattern bytes), and the byte after it.
constexpr size_t kFastReach = 257;

// The records of one plane while the block holds the longest record and the byte after it,
// from c (read already) on, with the input and the line in locals: one bounds check a record.
// Returns the first byte of the record where it stopped, read, as the loop of DecodeImgLine
// holds it; patterns longer than 255 bytes are never taken here.
int DecodeFastRecords(ImgInput* input, LineWriter* line, long planeEnd, int c, long patternLength) {
  const uint8_t* in = input->block + input->at;
  const uint8_t* const stop = input->block + input->end;
  uint8_t* const buffer = line->buffer;
  const long size = line->size;
  long position = line->position;
  while (position < planeEnd && static_cast<size_t>(stop - in) >= kFastReach) {
    if (c == 0x00) {
      long n = in[0];
      line->position = position;
      line->Repeat(in + 1, patternLength, static_cast<int>(n));
      position = line->position;
      in += 1 + patternLength;
    } else if (c == 0x80) {
      long n = in[0];
      if (n <= 16 && position + 16 <= size) {
        std::memcpy(buffer + position, in + 1, 16);
      } else if (position + n <= size) {
        std::memcpy(buffer + position, in + 1, static_cast<size_t>(n));
      } else if (position < size) {
        std::memcpy(buffer + position, in + 1, static_cast<size_t>(size - position));
      }
      position += n;
      in += 1 + n;
    } else {
      // Stores as in DecodeImgLine: 16 or 128 bytes, the surplus written again after.
      int value = (c & 0x80) ? 0xFF : 0x00;
      long count = c & 0x7F;
      if (count <= 16 && position + 16 <= size) {
        std::memset(buffer + position, value, 16);
      } else if (position + kWideRun <= size) {
        std::memset(buffer + position, value, kWideRun);
      } else if (position < size) {
        std::memset(buffer + position, value,
                    static_cast<size_t>(std::min(count, size - position)));
      }
      position += count;
    }
    c = *in++;
  }
  line->position = position;
  input->at = static_cast<size_t>(in - input->block);
  return c;
}

}  // namespace

int DecodeImgLine(uint8_t* buffer, const ImgHeader& header, ImgInput* input, int* error) {
  *error = 0;
  int repeat = 1;
  int c = NextByte(input);
  if (c == EOF) return 0;
  if (c == 0x00) {
    int next = NextByte(input);
    if (next != 0x00) {
      // A pattern run begins the line.
      if (next != EOF) UnreadImgByte(input);
    } else {
      if (NextByte(input) != 0xFF) {
        *error = kLoadDamaged;
        return 0;
      }
      int count = NextByte(input);
      if (count == EOF) return 0;
      repeat = count;
      c = NextByte(input);
      if (c == EOF) return 0;
    }
  }

  long planeBytes = PlaneLineBytes(header);
  LineWriter line{buffer, planeBytes * header.planes, 0};
  // Every record writes the bytes it covers, so a line that is not cut short writes them all;
  // a cut one is cleared from where it stopped, below.
  int patternLength = header.patternLength;
  uint8_t* pattern = input->pattern;
  bool ended = false;
  for (int k = 0; k < header.planes && !ended; ++k) {
    // A record that runs past a plane's end moves the start of the next plane with it.
    long planeEnd = line.position + planeBytes;
    while (line.position < planeEnd) {
      if (patternLength <= 255 && input->end - input->at >= kFastReach) {
        c = DecodeFastRecords(input, &line, planeEnd, c, patternLength);
        if (line.position >= planeEnd) break;
      }
      if (c == 0x00) {
        int n = NextByte(input);
        if (n == EOF || !ReadImgBytes(input, pattern, static_cast<size_t>(patternLength))) {
          ended = true;
          break;
        }
        line.Repeat(pattern, patternLength, n);
      } else if (c == 0x80 && input->end - input->at >= 17 && input->block[input->at] <= 16 &&
                 line.position + 16 <= line.size) {
        // A short bit string wholly in the block, copied likewise.
        const uint8_t* in = input->block + input->at;
        std::memcpy(line.buffer + line.position, in + 1, 16);
        line.position += in[0];
        input->at += 1 + size_t{in[0]};
      } else if (c == 0x80) {
        int n = NextByte(input);
        if (n == EOF || !line.Read(input, n)) {
          ended = true;
          break;
        }
      } else {
        uint8_t value = (c & 0x80) ? 0xFF : 0x00;
        long count = c & 0x7F;
        // One fixed store of 16 bytes for the short runs most lines have, and of 128 for
        // the rest (a run is at most 127), inside the line, the surplus written again by what
        // follows.
        if (count <= 16 && line.position + 16 <= line.size) {
          std::memset(line.buffer + line.position, value, 16);
          line.position += count;
        } else if (line.position + kWideRun <= line.size) {
          std::memset(line.buffer + line.position, value, kWideRun);
          line.position += count;
        } else {
          line.Fill(value, count);
        }
      }
      c = NextByte(input);
      if (c == EOF) {
        ended = true;
        break;
      }
    }
  }
  // The byte read after the line's last record begins the next line. A line the file cuts
  // short is blank after its last record, also where a record's wide store reached.
  if (!ended)
    UnreadImgByte(input);
  else if (line.position < line.size)
    std::memset(line.buffer + line.position, 0, static_cast<size_t>(line.size - line.position));
  return repeat;
}

namespace {

struct InputCloser {
  void operator()(ImgInput* input) const {
    CloseImgInput(input);
    delete input;
  }
};

}  // namespace

int DecodeImgRows(FILE* file, const ImgHeader& header, Picture* picture,
                  const LoadContext* context) {
  picture->width = header.lineWidth;
  picture->height = header.lineCount;
  picture->pixelWidthMicrons = header.pixelWidth;
  picture->pixelHeightMicrons = header.pixelHeight;
  int planeBytes = static_cast<int>(PlaneLineBytes(header));
  OwnedBlock line(
      static_cast<uint8_t*>(std::malloc(static_cast<size_t>(planeBytes) * header.planes)));
  if (!line) return kLoadNoMemory;
  // The input's block is large: on the heap, so that a reader thread's stack stays small.
  std::unique_ptr<ImgInput, InputCloser> input(new (std::nothrow) ImgInput);
  if (!input) return kLoadNoMemory;
  if (!OpenImgInput(input.get(), file, header.patternLength)) return kLoadNoMemory;
  int y = 0;
  while (y < picture->height) {
    if (LoadStopped(context)) return kLoadStopped;
    int error = 0;
    int count = DecodeImgLine(line.get(), header, input.get(), &error);
    if (error != 0) return error;
    for (int i = 0; i < count && y < picture->height; ++i, ++y) {
      PutPlanarRow(picture, y, line.get(), planeBytes, header.planes);
    }
    // The rows the file does not reach stay blank.
    if (input->ended) break;
  }
  return y < picture->height ? kLoadShortRead : kLoadOk;
}

int LoadImg(Picture* picture, FILE* file, LoadContext* context) {
  uint8_t bytes[kHeaderBytes];
  if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return kLoadTooWide;
  ImgHeader header = ParseHeader(bytes);

  // Everything a block is sized from is checked before anything is allocated.
  if (header.headerLength < kHeaderBytes / 2) return kLoadDamaged;
  if (header.planes < 1 || header.planes > 8) return kLoadUnsupported;
  if (header.lineWidth == 0 || header.lineCount == 0) return kLoadDamaged;
  // Scan lines stop where the file does and the rows they do not reach stay blank, so only the
  // declared size itself needs a limit: replication and pattern runs let a few bytes fill
  // many rows.
  if (CheckDeclaredSize(header.lineWidth, header.lineCount, context) != kLoadOk) {
    return kLoadNoMemory;
  }
  // At best a line is solid runs of 127 bytes or pattern runs of 255 patterns, and one line
  // stands for up to 255 rows.
  uint64_t lineBytes = static_cast<uint64_t>(PlaneLineBytes(header)) * header.planes;
  uint64_t lineLeast = (lineBytes + 126) / 127;
  if (header.patternLength > 0) {
    uint64_t reach = 255u * header.patternLength;
    lineLeast = std::min(lineLeast, (lineBytes + reach - 1) / reach * (2u + header.patternLength));
  }
  int64_t size = StreamSize(file);
  int fits = CheckFileCanHold(context, header.lineWidth, header.lineCount, header.planes,
                              size < 0 ? -1 : size - 2 * header.headerLength,
                              (header.lineCount + 254u) / 255u * lineLeast);
  if (fits != kLoadOk) return fits;

  // The words after the eight may carry a palette.
  long extensionLength = (static_cast<long>(header.headerLength) - kHeaderBytes / 2) * 2;
  OwnedBlock extension;
  if (extensionLength > 0) {
    extension.reset(static_cast<uint8_t*>(std::malloc(static_cast<size_t>(extensionLength))));
    if (!extension) return kLoadNoMemory;
    extensionLength = static_cast<long>(
        std::fread(extension.get(), 1, static_cast<size_t>(extensionLength), file));
  }
  if (std::fseek(file, 2L * header.headerLength, SEEK_SET) != 0) return kLoadDamaged;

  if (AllocatePicture(picture, header.planes, header.lineWidth, header.lineCount) != 0) {
    return kLoadNoMemory;
  }
  if (extension) ReadXimgPalette(extension.get(), extensionLength, header.planes, picture);
  int result = DecodeImgRows(file, header, picture, context);
  if (result == kLoadShortRead) {
    context->incomplete = 1;
    LoadFailure(context, result, "incomplete picture: the file ends before its lines do");
  }
  return result;
}
