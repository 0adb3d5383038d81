// The one load for display: what the user is told for each outcome, and what a read here keeps.
#include "shell/display_load.h"
#include "shell/load_options.h"

#include "tests/support/bmp_encoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

// The path is fixed so that the table below can spell out whole sentences; DescribeDisplayLoad
// writes into the caller's buffer and is given its size.
std::string Describe(const DisplayLoad& load) {
  char text[400];
  DescribeDisplayLoad(&load, "d/p.bmp", text, sizeof text);
  return text;
}

// The result code alone does not settle the text, so several codes appear more than once.
// kLoadNoMemory reads as "Picture too large" with tooLarge set and as "not enough memory" without
// it, and kLoadOk turns into an error when reductionFailed is set. Where the reason is empty, a
// library message takes its place, as in the kLoadRejected row; with neither, a stock phrase for
// the code is expected.
TEST(DisplayLoadText, OneTableForEveryOutcome) {
  struct Case {
    int result;
    int tooLarge;
    const char* reason;
    const char* message;  // from the library
    bool rows;            // the record holds rows
    bool reductionFailed;
    const char* text;
  } cases[] = {
      {kLoadOk, 0, "", nullptr, true, false, ""},
      {kLoadOk, 0, "", "Corrupt JPEG data", true, false, "d/p.bmp: Corrupt JPEG data"},
      {kLoadDamaged, 0, "", nullptr, false, false, "Error loading d/p.bmp: damaged data"},
      {kLoadDamaged, 0, "bad LZW code size", nullptr, false, false,
       "Error loading d/p.bmp: bad LZW code size"},
      {kLoadRejected, 0, "", "Not a JPEG file", false, false,
       "Error loading d/p.bmp: Not a JPEG file"},
      {kLoadCannotOpen, 0, "", nullptr, false, false,
       "Error loading d/p.bmp: cannot open the file"},
      {kLoadNoMemory, 1, "", nullptr, false, false, "Picture too large: d/p.bmp"},
      {kLoadNoMemory, 0, "", nullptr, false, false, "Error loading d/p.bmp: not enough memory"},
      {kLoadUnsupported, 0, "unknown file format", nullptr, false, false,
       "Unknown file format: d/p.bmp"},
      {kLoadUnsupported, 0, "", nullptr, false, false,
       "Error loading d/p.bmp: unsupported variant"},
      {kLoadOk, 0, "", nullptr, false, true, "Error loading d/p.bmp: not enough memory"},
      {kLoadShortRead, 0, "", nullptr, true, false,
       "Incomplete picture: d/p.bmp (incomplete picture)"},
      {kLoadShortRead, 0, "the file ends in row 7", nullptr, true, false,
       "Incomplete picture: d/p.bmp (the file ends in row 7)"},
  };
  for (const Case& c : cases) {
    // A new load for each row, so that messages, rows and flags from one case cannot reach the
    // next.
    DisplayLoad load;
    load.result = c.result;
    load.context.tooLarge = c.tooLarge;
    // A short read carries this flag as well as its code, the same pair the truncated JPEG below
    // must produce.
    load.context.incomplete = c.result == kLoadShortRead;
    std::snprintf(load.context.reason, sizeof load.context.reason, "%s", c.reason);
    if (c.message) load.messages.push_back(c.message);
    if (c.rows) ASSERT_EQ(AllocatePicture(&load.picture, 24, 2, 2), kLoadOk);
    load.reductionFailed = c.reductionFailed;
    EXPECT_EQ(Describe(load), c.text) << c.result << " " << c.reason;
  }
}

class DisplayLoadRead : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the directory, so tests of this fixture do not share
    // files.
    dir = std::filesystem::temp_directory_path() /
          ("taviro-display-load-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
  }
  // The removal takes a symbolic link itself and not what it points to, so the link to /dev/null
  // is harmless here.
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Only joins the path and creates nothing, which is why missing.pcx below really is absent.
  std::string File(const char* name) { return (dir / name).string(); }
  std::filesystem::path dir;
};

// Opening a pipe for reading normally blocks until a writer appears, and none ever does here, so a
// reader that simply opened the path would hang the test.
TEST_F(DisplayLoadRead, WhatIsNoRegularFileIsRefusedAtOnce) {
  std::string fifo = File("pipe.bmp");
  std::string folder = File("folder.gif");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string device = File("null.jpg");
  std::filesystem::create_directories(folder);
  // The link has a picture's extension but leads to a character device, so the refusal has to rest
  // on the link's target.
  std::filesystem::create_symlink("/dev/null", device);
  for (const std::string& path : {fifo, folder, device, File("missing.pcx")}) {
    DisplayLoad load;
    ReadForDisplay(path.c_str(), 32, PictureLoadContext(), nullptr, &load);
    EXPECT_EQ(load.result, kLoadCannotOpen) << path;
    EXPECT_EQ(load.picture.pixels, nullptr) << path;
    char text[400];
    DescribeDisplayLoad(&load, path.c_str(), text, sizeof text);
    EXPECT_EQ(std::string(text), "Error loading " + path + ": cannot open the file");
  }
}

// A library's message is kept with the load, for the status bar, instead of opening a box; on
// the main thread as on the worker.
TEST_F(DisplayLoadRead, ALibrarysWarningStaysWithTheLoad) {
  std::string ppm = File("p.ppm");
  std::string jpeg = File("w.jpg");
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n64 48\n255\n";
    // 64 * 48 * 3 = 9216 sample bytes, matching the header; the cast wraps the values, so i = 37
    // gives 259 - 256 = 3.
    for (int i = 0; i < 64 * 48 * 3; ++i) out.put(static_cast<char>(i * 7));
  }
  ASSERT_EQ(std::system(("cjpeg -quality 80 " + ppm + " > " + jpeg).c_str()), 0);
  // Half the file keeps the header, so the width is still known, but the compressed data stops
  // early and the JPEG library warns.
  std::filesystem::resize_file(jpeg, std::filesystem::file_size(jpeg) / 2);
  DisplayLoad load;
  ReadForDisplay(jpeg.c_str(), 32, PictureLoadContext(), nullptr, &load);
  // An incomplete picture, the library's words its reason.
  EXPECT_EQ(load.result, kLoadShortRead);
  EXPECT_EQ(load.context.incomplete, 1);
  EXPECT_NE(std::string(load.context.reason).find("Premature end of JPEG file"), std::string::npos);
  EXPECT_EQ(load.picture.width, 64);
}

TEST_F(DisplayLoadRead, APictureDeeperThanTheDisplayIsReducedInAFreshRecord) {
  BmpLayout layout;
  layout.width = 3;
  layout.height = 2;
  // Three 24-bit pixels take 9 bytes, padded to 12 in a BMP row, so two rows make 24 bytes, all
  // mid-grey.
  layout.pixels.assign(BmpRowBytes(3, 24) * 2, 0x80);
  Bytes bytes = BuildBmp(layout);
  std::string path = File("grey.bmp");
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // first read.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // The file is read anew for each depth: at 32 the picture stays at 24 bits and reduced is false,
  // while 8, 4 and 1 must each bring it down to exactly that depth.
  for (int bits : {32, 8, 4, 1}) {
    DisplayLoad load;
    ReadForDisplay(path.c_str(), bits, PictureLoadContext(), nullptr, &load);
    EXPECT_EQ(load.result, kLoadOk) << bits;
    EXPECT_EQ(load.reduced, bits < 24) << bits;
    EXPECT_EQ(load.picture.bitsPerPixel, bits < 24 ? static_cast<uint32_t>(bits) : 24u) << bits;
    EXPECT_EQ(load.picture.width, 3);
  }
}

}  // namespace
