// Photos stored on their side, in JPEG (an EXIF APP1 segment), TIFF (its Orientation tag), PNG
// (an eXIf chunk) and WebP (an EXIF chunk), for each of the eight orientations: the picture loaded
// upright equals the peer's decode turned by the orientation, and kept as stored it equals the
// peer's plain decode. The peer is Pillow (exif_transpose), but ImageMagick (-auto-orient) for
// TIFF, whose pages Pillow already flips by some orientations when it decodes them.
#include "decode/formats.h"

#include "tests/decode/support/crosscheck.h"
#include "tests/decode/support/loaded.h"
#include "tests/decode/support/peer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A little-endian TIFF structure whose one directory holds the orientation.
Bytes ExifBlock(int orientation) {
  return {'I',
          'I',
          42,
          0,
          8,
          0,
          0,
          0,
          1,
          0,
          0x12,
          0x01,
          3,
          0,
          1,
          0,
          0,
          0,
          static_cast<uint8_t>(orientation),
          0,
          0,
          0,
          0,
          0,
          0,
          0};
}

uint32_t Crc32(const Bytes& bytes, size_t from, size_t to) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < to; ++i) {
    crc ^= bytes[i];
    for (int k = 0; k < 8; ++k) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void PutBig32(Bytes* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

// The PNG with an eXIf chunk after its header chunk (8 bytes of signature, 25 of IHDR).
Bytes WithExifChunk(const Bytes& png, int orientation) {
  Bytes exif = ExifBlock(orientation);
  Bytes chunk;
  PutBig32(&chunk, static_cast<uint32_t>(exif.size()));
  chunk.insert(chunk.end(), {'e', 'X', 'I', 'f'});
  chunk.insert(chunk.end(), exif.begin(), exif.end());
  PutBig32(&chunk, Crc32(chunk, 4, chunk.size()));
  return Concat({Bytes(png.begin(), png.begin() + 33), chunk, Bytes(png.begin() + 33, png.end())});
}

// The JPEG with an APP1 segment of EXIF straight after its start marker.
Bytes WithExifSegment(const Bytes& jpeg, int orientation) {
  Bytes body = Concat({Bytes{'E', 'x', 'i', 'f', 0, 0}, ExifBlock(orientation)});
  size_t length = body.size() + 2;
  Bytes segment = {0xFF, 0xE1, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
  return Concat(
      {Bytes(jpeg.begin(), jpeg.begin() + 2), segment, body, Bytes(jpeg.begin() + 2, jpeg.end())});
}

enum class Kind { kJpeg, kTiff, kPng, kWebp };

struct Case {
  Kind kind;
  int orientation;
};

void PrintTo(const Case& c, std::ostream* out) {
  const char* names[] = {"jpeg", "tiff", "png", "webp"};
  *out << names[static_cast<int>(c.kind)] << c.orientation;
}

class StoredOrientation : public testing::TestWithParam<Case> {};

TEST_P(StoredOrientation, UprightEqualsThePeersTurnedDecode) {
  const Case& c = GetParam();
  TempDir dir;
  std::string source = dir.Join("source.ppm");
  // Blocks of 8 pixels of one colour, so that the JPEG's two decoders agree closely, in a
  // picture whose every turn is a different one.
  ASSERT_TRUE(WriteSource(source, 40, 24, 200, {99u, 1, 1, 8}));
  std::string path;
  std::string plain = dir.Join("plain");
  switch (c.kind) {
    case Kind::kJpeg:
      path = dir.Join("photo.jpg");
      ASSERT_EQ(
          RunCommand("convert " + ShellQuote(source) + " -quality 98 jpg:" + ShellQuote(plain)), 0);
      ASSERT_TRUE(WriteBytes(path, WithExifSegment(ReadBytes(plain), c.orientation)));
      break;
    case Kind::kTiff:
      path = dir.Join("scan.tif");
      ASSERT_EQ(RunCommand("convert " + ShellQuote(source) + " -compress LZW " + ShellQuote(path) +
                           " && tiffset -s 274 " + std::to_string(c.orientation) + " " +
                           ShellQuote(path)),
                0);
      break;
    case Kind::kPng:
      path = dir.Join("screen.png");
      ASSERT_EQ(RunCommand("convert " + ShellQuote(source) + " png24:" + ShellQuote(plain)), 0);
      ASSERT_TRUE(WriteBytes(path, WithExifChunk(ReadBytes(plain), c.orientation)));
      break;
    case Kind::kWebp: {
      path = dir.Join("saved.webp");
      std::string exif = dir.Join("exif");
      ASSERT_TRUE(WriteBytes(exif, ExifBlock(c.orientation)));
      ASSERT_EQ(RunCommand("cwebp -quiet -lossless " + ShellQuote(source) + " -o " +
                           ShellQuote(plain) + " && webpmux -set exif " + ShellQuote(exif) + " " +
                           ShellQuote(plain) + " -o " + ShellQuote(path) + " >/dev/null 2>&1"),
                0);
      break;
    }
  }
  // The JPEG reader's fast transform and Pillow's exact one differ by a few levels.
  int tolerance = c.kind == Kind::kJpeg ? 12 : 0;

  for (bool keep : {false, true}) {
    RgbaImage reference;
    if (c.kind == Kind::kTiff) {
      ASSERT_TRUE(ImageMagickRgba(path, !keep, &reference));
    } else {
      ASSERT_TRUE(PillowRgba(path, !keep, &reference));
    }
    LoadContext context{};
    context.keepStoredOrientation = keep;
    ScopedPicture p;
    ASSERT_EQ(LoadPictureFile(&p.picture, path.c_str(), &context), kLoadOk) << context.reason;
    EXPECT_EQ(context.orientation, c.orientation);
    ASSERT_EQ(p.picture.width, reference.width) << (keep ? "kept" : "upright");
    ASSERT_EQ(p.picture.height, reference.height) << (keep ? "kept" : "upright");
    std::string first;
    EXPECT_EQ(BackdropMismatches(p.picture, reference, 0, false, tolerance, &first), 0)
        << first << (keep ? " kept as stored" : " upright");
  }
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (Kind kind : {Kind::kJpeg, Kind::kTiff, Kind::kPng, Kind::kWebp}) {
    for (int orientation = 1; orientation <= 8; ++orientation) cases.push_back({kind, orientation});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, StoredOrientation, testing::ValuesIn(AllCases()));

}  // namespace
