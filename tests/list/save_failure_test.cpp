/*
 * Checks the message made from the last error after a failed save. The action's name leads the
 * text, the error code picks the reason, and a code without a reason of its own gives just the
 * plain sentence.
 */
#include "list/save_failure.h"
#include "platform/win32.h"
#include "tests/list/support/list_test_support.h"

#include <string>

namespace {

using SaveFailureTest = ListTest;

TEST_F(SaveFailureTest, EachReasonIsSaid) {
  WriteTextFile(dir.Join("old.txt"), "old");
  // This file is never created. For ERROR_ACCESS_DENIED the path's existence decides whether the
  // folder or the file is blamed.
  const std::string missing = dir.Join("new.txt");
  const std::string present = dir.Join("old.txt");
  struct Case {
    DWORD error;
    std::string path;
    const char* text;
  } cases[] = {
      {ERROR_DISK_FULL, present, "Save failed: the disk is full."},
      {ERROR_FILE_READ_ONLY, present, "Save failed: the file is read-only."},
      {ERROR_ACCESS_DENIED, missing, "Save failed: the folder may not be written."},
      {ERROR_ACCESS_DENIED, present, "Save failed: the file may not be written."},
      {ERROR_PATH_NOT_FOUND, missing, "Save failed: the folder does not exist."},
      {ERROR_NOT_ENOUGH_MEMORY, present, "Save failed: not enough memory."},
      {ERROR_WRITE_FAULT, present, "Save failed."},
  };
  for (const Case& c : cases) {
    // Set right before the call, since other calls in between could replace the last error.
    SetLastError(c.error);
    char text[300];
    DescribeSaveFailure("Save", c.path.c_str(), text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.error;
  }
  // Twelve bytes hold eleven characters and the NUL, which is exactly "Export fail".
  char small[12];
  SetLastError(ERROR_DISK_FULL);
  DescribeSaveFailure("Export", present.c_str(), small, sizeof small);
  EXPECT_STREQ(small, "Export fail");  // cut, never past the buffer
}

}  // namespace
