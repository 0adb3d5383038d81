// Replays the damaged picture files kept under tests/fixtures/damaged/ (see the README there):
// each must give its result code and leave a picture record that can be walked; the sanitizer
// build checks that no reader reads or writes outside its buffers on the way.
#include "decode/formats.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace {

const std::string kFixtures = std::string(TAVIRO_SOURCE_DIR) + "/tests/fixtures/damaged/";

struct DamagedPicture {
  const char* file;
  int display;  // what DisplayColourBits answers
  int result;
};

const DamagedPicture kDamagedPictures[] = {
    {"jpg-two-components.jpg", 32, kLoadOk},
    {"jpg-two-components.jpg", 8, kLoadOk},
    // Two colours are fewer than the library quantizes two components to.
    {"jpg-two-components.jpg", 1, kLoadRejected},
};

class DamagedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHost();
    std::memset(&picture, 0, sizeof picture);
  }
  void TearDown() override {
    FreePicture(&picture);
    ResetHost();
  }
  Picture picture;
};

TEST_F(DamagedFilesTest, EachFixtureGivesItsResultAndAConsistentRecord) {
  for (const DamagedPicture& item : kDamagedPictures) {
    SCOPED_TRACE(std::string(item.file) + " at " + std::to_string(item.display) + " bits");
    FreePicture(&picture);
    std::memset(&picture, 0, sizeof picture);
    displayBits = item.display;
    EXPECT_EQ(LoadPictureFile(&picture, (kFixtures + item.file).c_str(), nullptr), item.result);
    EXPECT_EQ(picture.noPicture, item.result != kLoadOk ? 1 : 0);
    if (!picture.pixels) continue;
    EXPECT_EQ(picture.imageSize, picture.rowBytes * static_cast<uint32_t>(picture.height));
    EXPECT_EQ(picture.palette == nullptr, picture.bitsPerPixel == 24);
    // Every byte the record claims, so that the sanitizer build sees a short block.
    unsigned sum = 0;
    for (uint32_t i = 0; i < picture.imageSize; ++i) sum += picture.pixels[i];
    (void)sum;
  }
}

// Two components of no colour model: the first is taken as grey, and the second (or the next
// pixel) never takes the place of a colour.
TEST_F(DamagedFilesTest, TwoComponentJpegBecomesGreyFromItsFirstComponent) {
  displayBits = 32;
  ASSERT_EQ(LoadPictureFile(&picture, (kFixtures + "jpg-two-components.jpg").c_str(), nullptr),
            kLoadOk);
  ASSERT_EQ(picture.bitsPerPixel, 24u);
  ASSERT_EQ(picture.width, 32);
  bool varied = false;
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* row = picture.pixels + static_cast<size_t>(y) * picture.rowBytes;
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* pixel = row + x * 3;
      ASSERT_EQ(pixel[0], pixel[1]) << x << "," << y;
      ASSERT_EQ(pixel[0], pixel[2]) << x << "," << y;
      if (x > 0 && pixel[0] != pixel[-3]) varied = true;
    }
  }
  EXPECT_TRUE(varied);  // a picture of one value would pass the grey test by chance
}

// A fixture added without a row here would never be replayed.
TEST_F(DamagedFilesTest, EveryPictureFixtureHasARow) {
  std::set<std::string> listed;
  for (const DamagedPicture& item : kDamagedPictures) listed.insert(item.file);
  for (const auto& file : std::filesystem::directory_iterator(kFixtures)) {
    std::string name = file.path().filename().string();
    if (name == "README.md" || name.rfind("list-", 0) == 0 || name.rfind("rc-", 0) == 0) continue;
    EXPECT_TRUE(listed.count(name)) << name;
  }
}

}  // namespace
