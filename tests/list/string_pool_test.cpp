#include "list/picture_list.h"
#include "tests/list/support/list_test_support.h"

#include <algorithm>

namespace {

using StringPoolTest = ListTest;

TEST_F(StringPoolTest, InitGivesOneZeroedBlock) {
  char* start = InitStringPool(kPoolBlockSize);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(stringPool.blocks[0].start, start);
  EXPECT_EQ(stringPool.blocks[0].next, start);
  EXPECT_EQ(stringPool.blocks[0].size, kPoolBlockSize);
  EXPECT_EQ(stringPool.count, 1);
  size_t nonZero = 0;
  for (size_t i = 0; i < kPoolBlockSize; ++i) nonZero += start[i] != 0;
  EXPECT_EQ(nonZero, 0u);
}

TEST_F(StringPoolTest, ExactlyTheFreeRestOfABlockGoesToTheNextBlock) {
  char* start = InitStringPool(kPoolBlockSize);
  ASSERT_NE(start, nullptr);
  char* first = AllocateString(100);
  EXPECT_EQ(first, start);
  // The rest is 65434 bytes; asking for all of it does not fit (strictly less).
  char* rest = AllocateString(kPoolBlockSize - 100);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest, stringPool.blocks[1].start);
  // One byte less than the rest fits in block 0.
  char* fits = AllocateString(kPoolBlockSize - 101);
  // Block 0 is tried again although the request before went to block 1, so its free rest is not
  // lost.
  EXPECT_EQ(fits, start + 100);
  // 100 + 65433 = 65533 bytes are used, and the last byte stays free.
  EXPECT_EQ(stringPool.blocks[0].next - start, static_cast<long>(kPoolBlockSize - 1));
}

// The pool takes a block more whenever the ones it has are full, and a block that has too little
// room left for an entry text is passed over by later requests.
TEST_F(StringPoolTest, BlocksAreAddedAsTheyFill) {
  ASSERT_NE(InitStringPool(kPoolBlockSize), nullptr);
  for (int b = 0; b < 40; ++b) {
    char* text = AllocateString(kPoolBlockSize - 1);  // the most a block gives
    ASSERT_NE(text, nullptr) << b;
    EXPECT_EQ(text, stringPool.blocks[b].start);
  }
  EXPECT_EQ(stringPool.count, 40);
  char* small = AllocateString(1);
  EXPECT_EQ(small, stringPool.blocks[40].start);
  EXPECT_EQ(AllocateString(kPoolBlockSize), nullptr);  // never fits any block
}

TEST_F(StringPoolTest, ReleaseFreesEveryBlock) {
  ASSERT_NE(InitStringPool(kPoolBlockSize), nullptr);
  AllocateString(kPoolBlockSize - 1);
  AllocateString(10);
  ASSERT_NE(stringPool.blocks[1].start, nullptr);
  HGLOBAL second = stringPool.blocks[1].handle;
  ReleaseStringPool();
  EXPECT_EQ(stringPool.count, 0);
  EXPECT_EQ(stringPool.blocks, nullptr);
  EXPECT_EQ(GlobalSize(second), 0u);  // the block was freed
}

// A text block of its own, larger than any ordinary block: no request is given any of it, and it
// goes with the pool.
TEST_F(StringPoolTest, ATextBlockIsTheCallersAlone) {
  ReleaseStringPool();
  const size_t size = 3 * kPoolBlockSize;
  char* text = AllocatePoolText(size);
  ASSERT_NE(text, nullptr);
  std::fill(text, text + size, 'x');  // all of it may be written
  char* small = AllocateString(10);
  ASSERT_NE(small, nullptr);
  EXPECT_TRUE(small < text || small >= text + size);
  EXPECT_EQ(stringPool.count, 2);
  HGLOBAL handle = stringPool.blocks[0].handle;
  ReleaseStringPool();
  EXPECT_EQ(GlobalSize(handle), 0u);
  EXPECT_EQ(AllocatePoolText(0), nullptr);
}

}  // namespace
