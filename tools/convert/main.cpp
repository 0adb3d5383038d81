// taviro-convert: decodes a picture with the program's own readers.
//   taviro-convert info FILE
//   taviro-convert decode [--display-bits N] FILE OUT
//   taviro-convert --help | --version
// Exit status: 0 done, 1 the picture could not be read, 2 wrong arguments, 3 the output could
// not be written, 4 the colours could not be reduced. The manual page lists the same.
#include "decode/formats.h"
#include "decode/picture.h"
#include "reduce/reduce.h"
#include "tools/convert/host.h"
#include "tools/convert/write_image.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Info and Decode return these values and main returns them in turn as the process status, so
// changing a number changes what calling scripts see.
constexpr int kExitUnreadable = 1;
constexpr int kExitUsage = 2;
constexpr int kExitUnwritable = 3;
constexpr int kExitNotReduced = 4;

constexpr const char* kUsage =
    "usage: taviro-convert info FILE\n"
    "       taviro-convert decode [--display-bits N] FILE OUT.png|OUT.ppm|OUT.pnm\n"
    "       taviro-convert --help | --version\n";

// Gives back the status as well as printing, so that a caller can end with "return Usage()".
int Usage() {
  std::fputs(kUsage, stderr);
  return kExitUsage;
}

int Help() {
  std::fputs(kUsage, stdout);
  std::fputs(
      "\n"
      "info prints result=R width=W height=H bits=B sourceBits=S colours=C for FILE.\n"
      "decode writes FILE as a PNG, a binary PPM, or with .pnm the smallest netpbm kind that\n"
      "holds it (PBM for black and white, PGM for grey, PPM otherwise), reduced as the viewer\n"
      "would for a display of N bits (1 to 32, default 32).\n"
      "Exit status: 0 done, 1 the picture could not be read, 2 wrong arguments,\n"
      "3 the output could not be written, 4 the colours could not be reduced.\n",
      stdout);
  return 0;
}

// Releases the picture's blocks on every way out.
struct PictureHolder {
  // The braces clear the fields, so the destructor hands FreePicture a defined picture even when
  // loading stops early.
  Picture picture{};
  ~PictureHolder() { FreePicture(&picture); }
};

int Info(const char* path) {
  PictureHolder holder;
  Picture& picture = holder.picture;
  LoadContext context{};
  int result = LoadPictureFile(&picture, path, &context);
  unsigned bits = picture.bitsPerPixel;
  // A palette of 8 bits gives 1 << 8 = 256 colours; depth 0 and depths from 24 up give 0, which
  // also keeps the shift in range.
  unsigned colours = bits >= 1 && bits < 24 ? 1u << bits : 0;
  // Printed before the result is tested, so a failed load still gives its line on stdout, with the
  // message on stderr.
  std::printf("result=%d width=%d height=%d bits=%u sourceBits=%u colours=%u\n", result,
              picture.width, picture.height, bits, picture.sourceBits, colours);
  if (result == kLoadOk) return 0;
  std::fprintf(stderr, "taviro-convert: %s: %s (result=%d)\n", path,
               DescribeLoadResult(result, &context), result);
  return kExitUnreadable;
}

bool ParseBits(const char* text, int* bits) {
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an older error would otherwise reject a
  // good number. "24" passes; "" and "x" leave end at the start, "24x" leaves it at the x, and 0
  // and 33 are out of range. On failure *bits keeps its value.
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < 1 || value > 32) return false;
  *bits = static_cast<int>(value);
  return true;
}

// The arguments start after the word "decode", and the option counts only in first place:
// "--display-bits 8 a.gif b.png" has argc 4 and at becomes 2, leaving the two names.
int Decode(int argc, char** argv) {
  int at = 0;
  if (argc >= 1 && std::strcmp(argv[0], "--display-bits") == 0) {
    // Stored where DisplayColourBits reads it, so this must come before LoadPictureFile.
    if (argc < 2 || !ParseBits(argv[1], &convertDisplayBits)) {
      std::fprintf(stderr, "taviro-convert: --display-bits takes a number from 1 to 32\n");
      return kExitUsage;
    }
    at = 2;
  }
  if (argc - at != 2) return Usage();
  const char* path = argv[at];
  const char* out = argv[at + 1];
  // Tested before the load, so a wrong name ends with status 2 without any decoding.
  if (!ImageFileNameKnown(out)) {
    std::fprintf(stderr, "taviro-convert: %s: the output name must end in .png, .ppm or .pnm\n",
                 out);
    return kExitUsage;
  }

  PictureHolder holder;
  Picture& picture = holder.picture;
  LoadContext context{};
  int result = LoadPictureFile(&picture, path, &context);
  if (result != kLoadOk) {
    std::fprintf(stderr, "taviro-convert: %s: %s (result=%d)\n", path,
                 DescribeLoadResult(result, &context), result);
    return kExitUnreadable;
  }
  // Changes the loaded picture itself, so what is written below is the reduced one.
  if (!ReduceToDisplay(&picture, convertDisplayBits)) {
    std::fprintf(stderr, "taviro-convert: not enough memory to reduce the colours\n");
    return kExitNotReduced;
  }
  return WriteImageFile(&picture, out) == 0 ? 0 : kExitUnwritable;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return Help();
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("taviro-convert %s\n", TAVIRO_VERSION);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "info") == 0) return Info(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "decode") == 0) return Decode(argc - 2, argv + 2);
  return Usage();
}
