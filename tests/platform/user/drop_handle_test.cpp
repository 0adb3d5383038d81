// Drop handles as DragQueryFile and DragQueryPoint read them: a DROPFILES header, then the
// names; nothing is read beyond the block, whatever its header says.
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A drop handle holding the header and then the bytes given (names with their NULs).
HDROP MakeDrop(DWORD pFiles, const std::string& names, BOOL wide = FALSE, BOOL nonClient = FALSE) {
  // The size counts embedded NULs, so the request ends at the last byte given: 14 bytes of names
  // ask for 34 in all.
  size_t size = sizeof(DROPFILES) + names.size();
  HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = pFiles;
  header->pt = POINT{7, 9};
  header->fNC = nonClient;
  header->fWide = wide;
  // The names go right behind the header whatever pFiles says, which lets a case point the offset
  // somewhere else.
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size());
  GlobalUnlock(memory);
  // The caller owns the block and releases it with DragFinish.
  return reinterpret_cast<HDROP>(memory);
}

// Each case pairs an offset and raw bytes with the number of names that should be found. A name
// counts when its NUL lies inside the block, even if the list's closing NUL is absent: 13 bytes
// still hold "a.bmp" and "bb.gif", while 10 bytes cut the second name short.
TEST(DropHandle, CountsAndCopiesOnlyWholeNamesInsideTheBlock) {
  struct Case {
    const char* what;
    DWORD pFiles;
    std::string names;
    BOOL wide;
    UINT count;
  } cases[] = {
      {"two names", sizeof(DROPFILES), std::string("a.bmp\0bb.gif\0\0", 14), FALSE, 2},
      {"no end of list", sizeof(DROPFILES), std::string("a.bmp\0bb.gif\0", 13), FALSE, 2},
      {"a name cut off", sizeof(DROPFILES), std::string("a.bmp\0bb.g", 10), FALSE, 1},
      {"empty list", sizeof(DROPFILES), std::string("\0", 1), FALSE, 0},
      {"names beyond the block", 4096, std::string("a.bmp\0\0", 7), FALSE, 0},
      {"names inside the header", 4, std::string("a.bmp\0\0", 7), FALSE, 0},
      {"wide characters", sizeof(DROPFILES), std::string("a\0\0\0", 4), TRUE, 0},
  };
  for (const Case& c : cases) {
    HDROP drop = MakeDrop(c.pFiles, c.names, c.wide);
    // Index 0xFFFFFFFF asks for the number of names instead of a name.
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0), c.count) << c.what;
    // The sentinel shows whether a failed query wrote to the buffer.
    char name[16] = "untouched";
    if (c.count == 0) {
      EXPECT_EQ(DragQueryFile(drop, 0, name, sizeof name), 0u) << c.what;
      EXPECT_STREQ(name, "untouched") << c.what;
    } else {
      // The returned length leaves out the NUL.
      EXPECT_EQ(DragQueryFile(drop, 0, name, sizeof name), 5u) << c.what;
      EXPECT_STREQ(name, "a.bmp") << c.what;
      // The index one past the last name must fail; in the cut-off case that is the unterminated
      // "bb.g".
      EXPECT_EQ(DragQueryFile(drop, c.count, name, sizeof name), 0u) << c.what;
    }
    DragFinish(drop);
  }
  EXPECT_EQ(DragQueryFile(nullptr, 0xFFFFFFFFu, nullptr, 0), 0u);
}

TEST(DropHandle, PointIsInTheClientAreaUnlessMarkedNonClient) {
  for (BOOL nonClient : {FALSE, TRUE}) {
    HDROP drop = MakeDrop(sizeof(DROPFILES), std::string("a\0\0", 3), FALSE, nonClient);
    POINT point{0, 0};
    // The result tells client from non-client, and the point is filled in either way.
    EXPECT_EQ(DragQueryPoint(drop, &point), nonClient ? FALSE : TRUE);
    EXPECT_EQ(point.x, 7);
    EXPECT_EQ(point.y, 9);
    EXPECT_FALSE(DragQueryPoint(drop, nullptr));
    DragFinish(drop);
  }
  EXPECT_EQ(sizeof(DROPFILES), 20u);  // as Windows lays it out
}

}  // namespace
