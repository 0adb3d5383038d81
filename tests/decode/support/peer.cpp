/*
 * Decodes a file with an outside tool into plain RGBA and compares a loaded picture with it. Both
 * decoders run a shell command that writes a raw file into a temporary directory, then parse its
 * text header and take the rest as pixels, rejecting output whose length does not fit the declared
 * size. BackdropMismatches lays those pixels over a backdrop itself, since PixelColour gives the
 * loaded picture's colours without alpha.
 */
#include "tests/decode/support/peer.h"

#include "decode/composite.h"
#include "tests/decode/support/loaded.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Writes "WIDTH HEIGHT\n" and four bytes a pixel. Pillow gives 16-bit grey as numbers, of which
// the high byte is kept; a grey key of transparency makes those pixels clear.
const char kDecoder[] = R"(import sys
from PIL import Image, ImageOps
image = Image.open(sys.argv[1])
image.seek(0)
# Pillow compares a grey key of a PNG under 8 bits with pixels it has already widened to 8 bits.
if image.format == "PNG" and image.mode in ("L", "1") and "transparency" in image.info:
    depth = open(sys.argv[1], "rb").read()[24]
    if depth < 8:
        image.info["transparency"] = image.info["transparency"] * 255 // ((1 << depth) - 1)
if sys.argv[3] == "upright":
    image = ImageOps.exif_transpose(image)
if image.mode in ("I;16", "I;16B", "I;16L", "I"):
    key = image.info.get("transparency")
    pixels = bytearray()
    for value in image.getdata():
        level = min(255, value >> 8)
        pixels += bytes((level, level, level, 0 if value == key else 255))
else:
    pixels = image.convert("RGBA").tobytes()
with open(sys.argv[2], "wb") as out:
    out.write(b"%d %d\n" % image.size)
    out.write(pixels)
)";

}  // namespace

bool PillowRgba(const std::string& file, bool upright, RgbaImage* image) {
  TempDir dir;
  std::string script = dir.Join("decode.py");
  std::string raw = dir.Join("peer.rgba");
  // sizeof counts the literal's closing null, which must not end up in the script.
  if (!WriteBytes(script, Bytes(kDecoder, kDecoder + sizeof kDecoder - 1))) return false;
  std::string command = "python3 " + ShellQuote(script) + " " + ShellQuote(file) + " " +
                        ShellQuote(raw) + (upright ? " upright" : " stored") + " 2>/dev/null";
  if (RunCommand(command) != 0) return false;
  Bytes bytes = ReadBytes(raw);
  // Pixel bytes may also equal a newline, so just the first one ends the header.
  size_t line = 0;
  while (line < bytes.size() && bytes[line] != '\n') ++line;
  if (line >= bytes.size()) return false;
  std::string header(bytes.begin(), bytes.begin() + static_cast<long>(line));
  if (std::sscanf(header.c_str(), "%d %d", &image->width, &image->height) != 2) return false;
  image->rgba.assign(bytes.begin() + static_cast<long>(line) + 1, bytes.end());
  return image->rgba.size() == static_cast<size_t>(image->width) * image->height * 4;
}

bool ImageMagickRgba(const std::string& file, bool upright, RgbaImage* image) {
  TempDir dir;
  std::string pam = dir.Join("peer.pam");
  // The [0] suffix picks the first picture, and TrueColorAlpha makes even a grey or opaque one
  // come out with four channels.
  std::string command = "convert " + ShellQuote(file + "[0]") + (upright ? " -auto-orient" : "") +
                        " -alpha set -depth 8 -type TrueColorAlpha pam:" + ShellQuote(pam) +
                        " 2>/dev/null";
  if (RunCommand(command) != 0) return false;
  Bytes bytes = ReadBytes(pam);
  std::string text(bytes.begin(), bytes.end());
  size_t end = text.find("ENDHDR\n");
  if (end == std::string::npos) return false;
  int depth = 0;
  for (const char* key : {"WIDTH ", "HEIGHT ", "DEPTH "}) {
    // A key found past ENDHDR would be chance pixel bytes, so it counts as absent.
    size_t at = text.find(key);
    if (at == std::string::npos || at > end) return false;
    int value = std::atoi(text.c_str() + at + std::strlen(key));
    if (key[0] == 'W') image->width = value;
    if (key[0] == 'H') image->height = value;
    if (key[0] == 'D') depth = value;
  }
  if (depth != 4) return false;
  // 7 is the length of ENDHDR and its newline.
  image->rgba.assign(bytes.begin() + static_cast<long>(end) + 7, bytes.end());
  return image->rgba.size() == static_cast<size_t>(image->width) * image->height * 4;
}

// Loops over the reference's size and reads the picture at each place, so the picture must be at
// least that large.
int BackdropMismatches(const Picture& picture, const RgbaImage& reference, COLORREF background,
                       bool checkerboard, int tolerance, std::string* first) {
  int count = 0;
  for (int y = 0; y < reference.height; ++y) {
    for (int x = 0; x < reference.width; ++x) {
      const uint8_t* p = &reference.rgba[(static_cast<size_t>(y) * reference.width + x) * 4];
      int under[3] = {GetRValue(background), GetGValue(background), GetBValue(background)};
      if (checkerboard) {
        int grey = (x / kCheckerSize + y / kCheckerSize) % 2 == 0 ? kCheckerLight : kCheckerDark;
        under[0] = under[1] = under[2] = grey;
      }
      Colour ours = PixelColour(picture, x, y);
      bool differs = false;
      int theirs[3];
      for (int c = 0; c < 3; ++c) {
        // Adding 127 rounds to the nearest level: 201 at alpha 128 over 0 gives 25728 + 127 =
        // 25855, and 25855 / 255 = 101, where plain division would give 100.
        theirs[c] = (p[c] * p[3] + under[c] * (255 - p[3]) + 127) / 255;
        if (std::abs(theirs[c] - ours[c]) > tolerance) differs = true;
      }
      // count rises only for a differing pixel, so the text is written just once; it stays
      // untouched when nothing differs.
      if (differs && count++ == 0) {
        *first = "at " + std::to_string(x) + "," + std::to_string(y) + ": ours " +
                 std::to_string(ours[0]) + "," + std::to_string(ours[1]) + "," +
                 std::to_string(ours[2]) + " theirs " + std::to_string(theirs[0]) + "," +
                 std::to_string(theirs[1]) + "," + std::to_string(theirs[2]);
      }
    }
  }
  return count;
}
