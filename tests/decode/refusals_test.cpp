// Small files that declare large pictures, and JPEG bombs, are refused with their own reason
// before they cost memory: each load runs in a process of its own, whose peak memory is read.
#include "decode/formats.h"
#include "tests/decode/support/declared.h"
#include "tests/decode/support/files.h"
#include "tests/support/bmp_encoder.h"
#include "tests/support/gif_encoder.h"
#include "tests/support/img_encoder.h"
#include "tests/support/pcx_encoder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

struct Refusal {
  int result;
  char reason[128];
  long growthKilobytes;  // of the process's peak memory during the load
};

// Loads path in a child process and reports what the load said and how much its peak memory
// grew.
Refusal LoadInChild(const std::string& path) {
  Refusal refusal{};
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return refusal;
  pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    Picture picture{};
    LoadContext context{};
    Refusal out{};
    out.result = LoadPictureFile(&picture, path.c_str(), &context);
    getrusage(RUSAGE_SELF, &after);
    std::snprintf(out.reason, sizeof out.reason, "%s", DescribeLoadResult(out.result, &context));
    out.growthKilobytes = after.ru_maxrss - before.ru_maxrss;
    ssize_t written = write(pipeEnds[1], &out, sizeof out);
    _exit(written == sizeof out ? 0 : 1);
  }
  close(pipeEnds[1]);
  ssize_t got = read(pipeEnds[0], &refusal, sizeof refusal);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (got != sizeof refusal) refusal.result = 99;
  return refusal;
}

// A progressive JPEG whose last scan is repeated, so that the file has that many scans.
Bytes JpegOfScans(const TempDir& dir, int repeats) {
  std::string file = dir.Join("scans.jpg");
  if (RunCommand("convert -size 64x64 plasma: -interlace Plane " + ShellQuote(file) +
                 " 2>/dev/null") != 0) {
    return {};
  }
  Bytes b = ReadBytes(file);
  size_t lastScan = 0;
  for (size_t i = 0; i + 1 < b.size(); ++i) {
    if (b[i] == 0xFF && b[i + 1] == 0xDA) lastScan = i;
  }
  if (lastScan == 0 || b.size() < 2) return {};
  Bytes scan(b.begin() + static_cast<long>(lastScan), b.end() - 2);  // up to the end marker
  Bytes out(b.begin(), b.end() - 2);
  for (int i = 0; i < repeats; ++i) out.insert(out.end(), scan.begin(), scan.end());
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

TEST(Refusals, SmallFilesAndBombsAreRefusedWithTheirReason) {
  TempDir dir;
  PcxFile pcx;  // 4095 x 32767 at 8 bits (128 MB) in 128 bytes of header and two of data
  pcx.bits = 8;
  pcx.xmax = 4094;
  pcx.ymax = 32766;
  pcx.bytesPerLine = 4096;
  pcx.data = {0xC5, 0x00};
  Bytes gif = GifScreen(65535, 2048, {0, 0, 0, 255, 255, 255});
  GifImage image;
  image.width = 65535;
  image.height = 2048;
  PutGifImage(gif, image);
  gif.push_back(0x3B);
  ImgFile img;
  img.planes = 8;
  img.lineWidth = 4095;
  img.lineCount = 32000;
  img.data = {0xFF, 0x85};
  Bytes badCodeSize = GifScreen(4, 4, {0, 0, 0, 255, 255, 255});
  image = GifImage{};
  image.width = 4;
  image.height = 4;
  image.codeSize = 12;
  PutGifImage(badCodeSize, image);
  Bytes afterDescriptor = GifScreen(4, 4, {0, 0, 0, 255, 255, 255});
  image.codeSize = 2;
  PutGifImage(afterDescriptor, image);
  afterDescriptor.pop_back();  // the code size

  const std::string small = "damaged data (the file is too small)";
  struct Case {
    const char* name;
    Bytes bytes;
    int result;
    std::string reason;
  } cases[] = {
      {"HEADER.PCX", BuildPcx(pcx), kLoadDamaged, small},
      {"SMALL.GIF", gif, kLoadDamaged, small},
      {"SMALL.IMG", BuildImg(img), kLoadDamaged, small},
      {"SMALL.BMP", BuildBmp(SmallBmp([](BmpLayout* l) {
         l->width = 16000;
         l->height = 8000;
       })),
       kLoadDamaged, small},
      {"BOMB.JPG", JpegDeclaring(dir, 4095, 32767, true), kLoadDamaged, small},
      {"BASELINE.JPG", JpegDeclaring(dir, 4095, 32767, false), kLoadDamaged, small},
      {"SCANS.JPG", JpegOfScans(dir, 1000), kLoadDamaged, "damaged data: more than 100 scans"},
      {"WIDTH0.BMP", BuildBmp(SmallBmp([](BmpLayout* l) { l->width = 0; })), kLoadDamaged,
       "damaged data: a bitmap of 0 x 2 pixels"},
      {"HEIGHT0.BMP", BuildBmp(SmallBmp([](BmpLayout* l) { l->height = 0; })), kLoadDamaged,
       "damaged data: a bitmap of 2 x 0 pixels"},
      {"OFFSET0.BMP", BuildBmp(SmallBmp([](BmpLayout* l) { l->pixelOffset = 0; })), kLoadDamaged,
       "damaged data: the pixels begin inside the header"},
      {"HEADER0.BMP", BuildBmp(SmallBmp([](BmpLayout* l) { l->headerSize = 0; })), kLoadDamaged,
       "damaged data: a bitmap header of 0 bytes"},
      {"CODESIZE.GIF", badCodeSize, kLoadDamaged, "damaged data: a bad LZW code size"},
      {"ENDED.GIF", afterDescriptor, kLoadShortRead,
       "incomplete picture: the file ends after the image descriptor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    std::string path = dir.Join(c.name);
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    Refusal refusal = LoadInChild(path);
    EXPECT_EQ(refusal.result, c.result);
    EXPECT_EQ(std::string(refusal.reason), c.reason);
    EXPECT_LT(refusal.growthKilobytes, 50 * 1024);
  }
}

// The scan limit leaves ordinary progressive files alone.
TEST(Refusals, ProgressiveFilesOfFewScansLoad) {
  TempDir dir;
  std::string path = dir.Join("FEW.JPG");
  ASSERT_TRUE(WriteBytes(path, JpegOfScans(dir, 20)));
  Picture picture{};
  LoadContext context{};
  EXPECT_EQ(LoadPictureFile(&picture, path.c_str(), &context), kLoadOk) << context.reason;
  EXPECT_EQ(picture.width, 64);
  FreePicture(&picture);
}

}  // namespace
