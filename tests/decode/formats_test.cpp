/*
 * Checks the way from a path to a loaded picture and the format table that steers it.
 * LoadPictureFile runs on real files made in a temporary directory, and each outcome is read from
 * its result together with fields of the picture, since one result can arise at different stages.
 * The table tests walk formatTable itself, so their expectations follow the rows the build
 * contains. The filter texts are rebuilt from those same rows and compared with what the two
 * builders write.
 */
#include "decode/formats.h"

#include "tests/support/bmp_encoder.h"
#include "tests/decode/support/files.h"
#include "tests/decode/support/loaded.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A 2 x 2 24-bit bitmap.
Bytes SmallBmp() {
  BmpLayout layout;
  layout.width = 2;
  layout.height = 2;
  // Two 3-byte pixels make 6 bytes, padded to 8 per row, so two rows take 16.
  layout.pixels.assign(16, 0x40);
  return BuildBmp(layout);
}

struct DispatchCase {
  const char* name;  // a file of that name holds the small bitmap; "" for none
  const char* path;  // the path loaded, relative to the test directory
  int result;
};

// GoogleTest finds this by argument lookup and shows the path for a failing case instead of the
// raw bytes of the struct.
void PrintTo(const DispatchCase& c, std::ostream* out) {
  *out << c.path;
}

class FormatsDispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(FormatsDispatch, PicksTheReaderByThreeCharacters) {
  const DispatchCase& c = GetParam();
  TempDir dir;
  // Gives "MY.DIR/FILE" a dot in the folder part only, which must not count as an extension.
  ASSERT_EQ(mkdir(dir.Join("MY.DIR").c_str(), 0700), 0);
  if (*c.name) {
    ASSERT_TRUE(WriteBytes(dir.Join(c.name), SmallBmp()));
  }
  ScopedPicture p;
  // A marker none of the expected outcomes equals, so a later 0 or 1 was written by the load.
  p.picture.loadResult = 42;
  std::string path = dir.Join(c.path);
  int result = LoadPictureFile(&p.picture, path.c_str(), nullptr);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(p.picture.noPicture, result == 0 ? 0 : 1);
  if (result == 0) {
    EXPECT_EQ(p.picture.loadResult, 0);
    EXPECT_EQ(p.picture.width, 2);
  } else if (result == -9) {
    EXPECT_EQ(p.picture.loadResult, 1);  // no row for the extension
    EXPECT_EQ(p.picture.pixels, nullptr);
  }
}

// Three characters decide: "BMPX" matches as BMP, "JPEG" gives "JPE" and has no row, and "BM" is
// too short. MY.DIR/FILE does not exist yet expects -9, not -3, so the extension is judged before
// the file is opened.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatsDispatch,
    testing::Values(DispatchCase{"A.BMP", "A.BMP", 0}, DispatchCase{"a.bmp", "a.bmp", 0},
                    DispatchCase{"A.bMp", "A.bMp", 0}, DispatchCase{"A.BMPX", "A.BMPX", 0},
                    DispatchCase{"A.JPEG", "A.JPEG", -9}, DispatchCase{"A.BM", "A.BM", -9},
                    DispatchCase{"", "MY.DIR/FILE", -9}, DispatchCase{"NODOT", "NODOT", -9},
                    DispatchCase{"", "MISSING.BMP", -3}));

// Failures before the loader runs leave loadResult alone; a failing loader's code is kept.
TEST(FormatsLoad, OutcomesSetTheLoadFields) {
  TempDir dir;
  ScopedPicture p;

  p.picture.loadResult = 42;
  EXPECT_EQ(LoadPictureFile(&p.picture, dir.Join("GONE.BMP").c_str(), nullptr), -3);
  EXPECT_EQ(p.picture.loadResult, 42);
  EXPECT_EQ(p.picture.noPicture, 1);

  ASSERT_TRUE(WriteBytes(dir.Join("X.BMP"), Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}));
  // The load before left this at 1; without the reset the check below would pass even if this load
  // never set it.
  p.picture.noPicture = 0;
  EXPECT_EQ(LoadPictureFile(&p.picture, dir.Join("X.BMP").c_str(), nullptr), -8);
  EXPECT_EQ(p.picture.loadResult, 42);
  EXPECT_EQ(p.picture.noPicture, 1);
  EXPECT_EQ(p.picture.pixels, nullptr);

  // The BMP reader itself refuses this one with -9. A missing table row gives -9 too, but leaves
  // loadResult at 1, which tells the two apart.
  BmpLayout rle;
  rle.bits = 8;
  rle.compression = 1;
  rle.pixels = {0, 1};
  ASSERT_TRUE(WriteBytes(dir.Join("R.BMP"), BuildBmp(rle)));
  EXPECT_EQ(LoadPictureFile(&p.picture, dir.Join("R.BMP").c_str(), nullptr), -9);
  EXPECT_EQ(p.picture.loadResult, -9);
  EXPECT_EQ(p.picture.noPicture, 1);

  ASSERT_TRUE(WriteBytes(dir.Join("OK.BMP"), SmallBmp()));
  std::string path = dir.Join("OK.BMP");
  EXPECT_EQ(LoadPictureFile(&p.picture, path.c_str(), nullptr), 0);
  EXPECT_EQ(p.picture.loadResult, 0);
  EXPECT_EQ(p.picture.noPicture, 0);
  // The path, a blank, the load time in decimal and "ms".
  std::string name = p.picture.name;
  // The blank and "ms" take 3 characters, so a strictly greater size leaves at least one digit.
  ASSERT_GT(name.size(), path.size() + 3) << name;
  EXPECT_EQ(name.substr(0, path.size() + 1), path + " ");
  EXPECT_EQ(name.substr(name.size() - 2), "ms");
  std::string digits = name.substr(path.size() + 1, name.size() - path.size() - 3);
  EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << name;
}

// A bitmap named as another format is turned away by that format's probe, unread.
TEST(FormatsLoad, ProbeOfTheExtensionDecides) {
  TempDir dir;
  ASSERT_TRUE(WriteBytes(dir.Join("X.GIF"), SmallBmp()));
  ScopedPicture p;
  p.picture.loadResult = 42;
  EXPECT_EQ(LoadPictureFile(&p.picture, dir.Join("X.GIF").c_str(), nullptr), -8);
  EXPECT_EQ(p.picture.loadResult, 42);
  EXPECT_EQ(p.picture.pixels, nullptr);
}

TEST(FormatsLoad, LongPathIsCutToFitTheName) {
  TempDir dir;
  // The file name is 244 characters, within the usual limit of 255 for one name; the directory
  // must supply the rest to pass 259. At that length the cut path fills the name and no load time
  // follows.
  std::string path = dir.Join(std::string(240, 'n') + ".bmp");
  ASSERT_GT(path.size(), 259u);
  ASSERT_TRUE(WriteBytes(path, SmallBmp()));
  ScopedPicture p;
  ASSERT_EQ(LoadPictureFile(&p.picture, path.c_str(), nullptr), 0);
  EXPECT_EQ(std::strlen(p.picture.name), 259u);
  EXPECT_EQ(std::string(p.picture.name), path.substr(0, 259));
}

// The rows come in this order; readers join the table one by one.
const char* const kOrder[] = {"BMP", "IMG", "PCX", "JPG", "GIF", "PNG", "TIF;TIFF", "WEBP"};
constexpr int kRows = sizeof kOrder / sizeof kOrder[0];

// The search position only moves forward, so missing rows are accepted but swapped or repeated
// ones are not. With BMP, PCX it goes from 1 past IMG to 2; an IMG after that would run to the end
// and fail.
TEST(FormatsTable, RowsKeepTheirOrder) {
  ASSERT_GE(formatCount, 1);
  ASSERT_LE(formatCount, kRows);
  int next = 0;
  for (int i = 0; i < formatCount; ++i) {
    std::string extension = formatTable[i].extensions;
    while (next < kRows && extension != kOrder[next]) ++next;
    ASSERT_LT(next, kRows) << extension << " is out of order";
    EXPECT_NE(formatTable[i].load, nullptr);
    ++next;
  }
  EXPECT_STREQ(formatTable[0].extensions, "BMP");
}

TEST(FormatsTable, FiltersNameEveryRow) {
  std::string known = "Known formats |";
  std::string each;
  for (int i = 0; i < formatCount; ++i) {
    // A row with several extensions becomes several patterns: "TIF;TIFF" gives "*.TIF;*.TIFF".
    std::string patterns = "*.";
    for (const char* c = formatTable[i].extensions; *c != '\0'; ++c) {
      patterns += *c == ';' ? std::string(";*.") : std::string(1, *c);
    }
    known += patterns + (i + 1 < formatCount ? ";" : "|");
    each += std::string(formatTable[i].name) + " picture (" + patterns + ")|" + patterns + "|";
  }
  char text[512] = "";
  BuildKnownFormatsFilter(text);
  EXPECT_EQ(std::string(text), known);
  std::strcat(text, "All files (*.*)|*.*|");
  BuildFormatFilter(text);
  EXPECT_EQ(std::string(text), known + "All files (*.*)|*.*|" + each);

  char prefixed[512] = "x";
  BuildFormatFilter(prefixed);  // appends to what is there
  EXPECT_EQ(std::string(prefixed), "x" + each);

  // Literal texts check the loop above as well, for a table of five rows. The length is 45 for the
  // known formats, 20 for all files and 5 times 26 for the single rows, 195 in all.
  if (formatCount == 5) {
    EXPECT_EQ(known, "Known formats |*.BMP;*.IMG;*.PCX;*.JPG;*.GIF|");
    EXPECT_EQ(each,
              "BMP picture (*.BMP)|*.BMP|IMG picture (*.IMG)|*.IMG|PCX picture (*.PCX)|*.PCX|"
              "JPG picture (*.JPG)|*.JPG|GIF picture (*.GIF)|*.GIF|");
    EXPECT_EQ(std::strlen(text), 195u);
  }
}

}  // namespace

namespace {

// Only regular files are pictures: a folder or a FIFO named like one is refused at once (a
// FIFO with no writer would block a plain open for good), as is a device.
TEST(FormatsLoad, OnlyRegularFilesAreOpened) {
  TempDir dir;
  ASSERT_EQ(mkdir(dir.Join("D.BMP").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(dir.Join("F.BMP").c_str(), 0600), 0);
  // A link reaches a character device without the privilege needed to create one.
  ASSERT_EQ(symlink("/dev/zero", dir.Join("Z.GIF").c_str()), 0);
  for (const std::string& path : {dir.Join("D.BMP"), dir.Join("F.BMP"), dir.Join("Z.GIF")}) {
    ScopedPicture p;
    LoadContext context{};
    EXPECT_EQ(LoadPictureFile(&p.picture, path.c_str(), &context), kLoadCannotOpen) << path;
    EXPECT_EQ(p.picture.noPicture, 1) << path;
    EXPECT_STREQ(DescribeLoadResult(kLoadCannotOpen, &context), "cannot open the file");
  }
}

}  // namespace
