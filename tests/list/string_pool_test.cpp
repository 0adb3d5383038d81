/*
 * Exercises the pool that hands out string memory from a fixed number of equally large blocks.
 * Each test opens the pool with InitStringPool and then compares the pointers from AllocateString
 * with the block records in the global stringPool. A request fits a block only when it is strictly
 * smaller than the free rest, and null comes back when no block can serve it.
 */
#include "list/picture_list.h"
#include "tests/list/support/list_test_support.h"

namespace {

using StringPoolTest = ListTest;

TEST_F(StringPoolTest, InitGivesOneZeroedBlock) {
  char* start = InitStringPool(kPoolBlockSize);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(stringPool.blocks[0].start, start);
  EXPECT_EQ(stringPool.blocks[0].next, start);
  EXPECT_EQ(stringPool.blocks[0].size, kPoolBlockSize);
  for (int b = 1; b < kPoolBlocks; ++b) EXPECT_EQ(stringPool.blocks[b].start, nullptr);
  // One sum over the block gives a single failure instead of one for each wrong byte.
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

TEST_F(StringPoolTest, NoEleventhBlock) {
  ASSERT_NE(InitStringPool(kPoolBlockSize), nullptr);
  for (int b = 0; b < kPoolBlocks; ++b) {
    char* text = AllocateString(kPoolBlockSize - 1);  // the most a block gives
    ASSERT_NE(text, nullptr) << b;
    EXPECT_EQ(text, stringPool.blocks[b].start);
  }
  // Each block has one byte left, and 1 is not less than 1.
  EXPECT_EQ(AllocateString(1), nullptr);
  EXPECT_EQ(AllocateString(kPoolBlockSize), nullptr);  // never fits any block
}

TEST_F(StringPoolTest, ReleaseFreesEveryBlock) {
  ASSERT_NE(InitStringPool(kPoolBlockSize), nullptr);
  AllocateString(kPoolBlockSize - 1);
  AllocateString(10);
  ASSERT_NE(stringPool.blocks[1].start, nullptr);
  // Taken before the release, because the check at the end needs the handle afterwards.
  HGLOBAL second = stringPool.blocks[1].handle;
  ReleaseStringPool();
  for (const PoolBlock& block : stringPool.blocks) EXPECT_EQ(block.start, nullptr);
  EXPECT_EQ(GlobalSize(second), 0u);  // the block was freed
}

}  // namespace
