/*
 * Follows global memory blocks through their life: allocate, lock, write, unlock, free. A fixed
 * block's handle is its address, while a moveable block has a separate handle and a lock count.
 * GlobalFree reports success with null for both kinds.
 */
#include "platform/kernel/kernel.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(KernelGlobalMemory, ZeroInitFillsWithZerosInBothKinds) {
  for (UINT flags : {UINT(GMEM_ZEROINIT), UINT(GHND), UINT(GPTR)}) {
    HGLOBAL block = GlobalAlloc(flags, 65534);
    ASSERT_NE(block, nullptr);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    size_t nonZero = 0;
    for (size_t i = 0; i < 65534; ++i) nonZero += bytes[i] != 0;
    EXPECT_EQ(nonZero, 0u) << flags;
    std::memset(bytes, 0xAB, 65534);  // the whole size is usable
    EXPECT_EQ(GlobalSize(block), 65534u);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
  }
}

TEST(KernelGlobalMemory, MoveableBlocksCountLocks) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_NE(block, nullptr);
  void* first = GlobalLock(block);
  EXPECT_NE(first, nullptr);
  EXPECT_NE(first, block);  // a moveable block's handle is not its address
  EXPECT_EQ(GlobalLock(block), first);
  EXPECT_TRUE(GlobalUnlock(block));   // still locked once
  // FALSE can mean the last lock is gone or the call failed, so the NO_ERROR check below tells the
  // two apart.
  EXPECT_FALSE(GlobalUnlock(block));  // now unlocked
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(KernelGlobalMemory, FixedHandleIsTheAddressAndStaleHandlesAreRefused) {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, 8);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalLock(block), block);
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // A failed free hands the handle back, so freeing twice returns block and not null.
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_EQ(GlobalSize(block), 0u);
}

}  // namespace
