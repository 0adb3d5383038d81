/*
 * Checks blocks from one byte to many megabytes through their whole life: NewLargeBlock gives
 * zeroed memory, ShrinkLargeBlock a pointer that replaces the old one, and FreeLargeBlock takes
 * either. Blocks are filled before they are freed, so that old bytes turning up in a later block
 * are noticed.
 */
#include "platform/kernel/large_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kMB = size_t{1} << 20;

bool AllZero(const uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

TEST(LargeBlock, EverySizeIsClearedWritableAndLargeOnesStartOnTwoMegabytes) {
  // The sizes lie on both sides of 2 MB, where the alignment rule begins; 36 MB + 17 is no
  // multiple of a page.
  for (size_t size : {size_t{1}, size_t{4095}, 2 * kMB - 1, 2 * kMB, 2 * kMB + 1, 36 * kMB + 17}) {
    auto* block = static_cast<uint8_t*>(NewLargeBlock(size));
    ASSERT_NE(block, nullptr) << size;
    EXPECT_TRUE(AllZero(block, size)) << size;
#ifndef _WIN32
    if (size >= 2 * kMB) EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % (2 * kMB), 0u) << size;
#endif
    std::memset(block, 0xA5, size);
    EXPECT_EQ(block[size - 1], 0xA5) << size;
    FreeLargeBlock(block);
  }
  FreeLargeBlock(nullptr);
}

TEST(LargeBlock, AShrunkBlockKeepsItsFirstBytesAndANewOneAfterItIsClear) {
  auto* block = static_cast<uint8_t*>(NewLargeBlock(9 * kMB));
  ASSERT_NE(block, nullptr);
  // The value wraps at 256: byte 37 holds 259 - 256 = 3.
  for (size_t i = 0; i < 9 * kMB; ++i) block[i] = static_cast<uint8_t>(i * 7);
  auto* shrunk = static_cast<uint8_t*>(ShrinkLargeBlock(block, 3 * kMB + 5));
  ASSERT_NE(shrunk, nullptr);
  // ASSERT stops at the first wrong byte instead of reporting millions.
  for (size_t i = 0; i < 3 * kMB + 5; ++i) ASSERT_EQ(shrunk[i], static_cast<uint8_t>(i * 7)) << i;
  FreeLargeBlock(shrunk);
  // The pages given back are not handed out again with what they held.
  auto* fresh = static_cast<uint8_t*>(NewLargeBlock(9 * kMB));
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(AllZero(fresh, 9 * kMB));
  FreeLargeBlock(fresh);
}

TEST(LargeBlock, MoreLargeBlocksThanTheSystemsTableHoldsAllWorkAndAllGoBack) {
  std::vector<uint8_t*> blocks;
  for (int i = 0; i < 100; ++i) {
    auto* block = static_cast<uint8_t*>(NewLargeBlock(2 * kMB + 4096 * i));
    ASSERT_NE(block, nullptr) << i;
    // The last byte of the first 2 MB, which lies inside even the smallest block (i = 0).
    EXPECT_EQ(block[2 * kMB - 1], 0) << i;
    block[0] = static_cast<uint8_t>(i);
    blocks.push_back(block);
  }
  for (int i = 0; i < 100; ++i) EXPECT_EQ(blocks[i][0], static_cast<uint8_t>(i));
  // Shrinking one of the heap's and one of the mapped ones alike.
  blocks[0] = static_cast<uint8_t*>(ShrinkLargeBlock(blocks[0], 100));
  blocks[99] = static_cast<uint8_t*>(ShrinkLargeBlock(blocks[99], 100));
  ASSERT_NE(blocks[0], nullptr);
  ASSERT_NE(blocks[99], nullptr);
  EXPECT_EQ(blocks[99][0], 99);
  for (uint8_t* block : blocks) FreeLargeBlock(block);
}

TEST(LargeBlock, ABlockBeyondTheAddressSpaceIsRefused) {
  // Rounding this size up to whole pages would wrap around to a tiny one, so the overflow has to
  // be caught first.
  EXPECT_EQ(NewLargeBlock(SIZE_MAX - 100), nullptr);
}

}  // namespace
