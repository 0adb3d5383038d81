// Pictures of one large size take the block the last one freed, and still start all zero.
#include "decode/picture.h"
#include "decode/pixel_block.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool AllZero(const Picture& picture) {
  for (uint32_t i = 0; i < picture.imageSize; ++i)
    if (picture.pixels[i] != 0) return false;
  return true;
}

TEST(PixelBlocks, ALargePictureTakesTheBlockOfTheOneFreedBeforeIt) {
  struct Case {
    int bits, width, height;
  };
  for (Case c : {Case{24, 2000, 1000}, Case{8, 3000, 2000}}) {
    SCOPED_TRACE(c.bits);
    Picture first{};
    ASSERT_EQ(AllocatePicture(&first, c.bits, c.width, c.height), kLoadOk);
    std::memset(first.pixels, 0xA5, first.imageSize);
    const uint8_t* block = first.pixels;
    FreePicture(&first);

    Picture second{};
    ASSERT_EQ(AllocatePicture(&second, c.bits, c.width, c.height), kLoadOk);
    EXPECT_EQ(second.pixels, block);
    EXPECT_TRUE(AllZero(second));
    FreePicture(&second);
  }
}

TEST(PixelBlocks, TheLargerOfTwoFreedIsKeptAndAnotherSizeStartsClean) {
  Picture source{}, reduced{};
  ASSERT_EQ(AllocatePicture(&source, 24, 2400, 1800), kLoadOk);
  ASSERT_EQ(AllocatePicture(&reduced, 8, 2400, 1800), kLoadOk);
  std::memset(source.pixels, 0x5A, source.imageSize);
  std::memset(reduced.pixels, 0x5A, reduced.imageSize);
  const uint8_t* large = source.pixels;
  // As on a palette display: the true-colour block goes after the reduction, then the shown one.
  FreePicture(&source);
  FreePicture(&reduced);

  Picture next{};
  ASSERT_EQ(AllocatePicture(&next, 24, 2400, 1800), kLoadOk);
  EXPECT_EQ(next.pixels, large);
  EXPECT_TRUE(AllZero(next));
  std::memset(next.pixels, 0x5A, next.imageSize);
  FreePicture(&next);

  // A picture of another size cannot use it and gets a clear block of its own.
  Picture other{};
  ASSERT_EQ(AllocatePicture(&other, 24, 2401, 1800), kLoadOk);
  EXPECT_TRUE(AllZero(other));
  FreePicture(&other);
}

// A reduction on a palette display shrinks the true-colour block it reduced in to the reduced
// size: the block then counts at that size, so that only a picture of that size takes it.
TEST(PixelBlocks, AShrunkBlockKeepsItsBytesAndIsReusedAtItsNewSizeOnly) {
  Picture source{};
  ASSERT_EQ(AllocatePicture(&source, 24, 2400, 1800), kLoadOk);
  Picture reduced{};
  ASSERT_EQ(AllocatePicture(&reduced, 8, 2400, 1800), kLoadOk);
  size_t reducedSize = reduced.imageSize;
  FreePicture(&reduced);

  std::memset(source.pixels, 0x5A, source.imageSize);
  source.pixels = ShrinkPixelBlock(source.pixels, reducedSize);
  source.imageSize = static_cast<uint32_t>(reducedSize);
  ASSERT_NE(source.pixels, nullptr);
  for (size_t i = 0; i < reducedSize; i += 4099) ASSERT_EQ(source.pixels[i], 0x5A) << i;
  ASSERT_EQ(source.pixels[reducedSize - 1], 0x5A);
  const uint8_t* shrunk = source.pixels;
  FreePicture(&source);

  // A true-colour picture of the old size needs a whole block of its own, every byte of it
  // writable and clear.
  Picture large{};
  ASSERT_EQ(AllocatePicture(&large, 24, 2400, 1800), kLoadOk);
  EXPECT_TRUE(AllZero(large));
  std::memset(large.pixels, 0x33, large.imageSize);
  FreePicture(&large);

  ASSERT_EQ(AllocatePicture(&source, 24, 2400, 1800), kLoadOk);
  source.pixels = ShrinkPixelBlock(source.pixels, reducedSize);
  shrunk = source.pixels;
  FreePicture(&source);
  Picture next{};
  ASSERT_EQ(AllocatePicture(&next, 8, 2400, 1800), kLoadOk);
  EXPECT_EQ(next.pixels, shrunk);
  EXPECT_TRUE(AllZero(next));
  FreePicture(&next);
}

}  // namespace
