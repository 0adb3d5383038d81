// GetOpenFileName refuses structures it cannot use before any dialog shows.
#include "platform/win32.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialogErrors, BadStructuresGiveZeroAndAnError) {
  char file[16] = "";
  // Each row breaks one condition. Sizes of 12 and of 4 bytes too many fail the size check; 76
  // passes it, so the null buffer and the zero length are what give CDERR_INITIALIZATION.
  struct Row {
    DWORD size;
    LPSTR buffer;
    DWORD maxFile;
    DWORD error;
  } rows[] = {
      {12, file, sizeof(file), CDERR_STRUCTSIZE},
      {sizeof(OPENFILENAME) + 4, file, sizeof(file), CDERR_STRUCTSIZE},
      {76, nullptr, sizeof(file), CDERR_INITIALIZATION},
      {76, file, 0, CDERR_INITIALIZATION},
  };
  for (const Row& row : rows) {
    OPENFILENAME ofn = {};
    ofn.lStructSize = row.size;
    ofn.lpstrFile = row.buffer;
    ofn.nMaxFile = row.maxFile;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // Read directly after each call, because the next dialog call sets the error anew.
    EXPECT_EQ(CommDlgExtendedError(), row.error) << row.size;
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), row.error) << row.size;
  }
  // With no structure there is no size to check, and this is reported as a wrong size.
  EXPECT_FALSE(GetOpenFileName(nullptr));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
}

}  // namespace
