// What the two forms of the file writer share: the commit's checks and where the old text of a
// failed save in place was kept. Each form (file_replacement.cpp, file_replacement_win32.cpp)
// writes the file its own system's way in ReplaceWholeFile.
#include "platform/kernel/file_replacement.h"

#include "platform/kernel/file_replacement_internal.h"
#include "platform/win32.h"

#include <cstdio>
#include <new>

namespace {

// Where the old text was kept, or "". A plain array: it is filled without allocating on a save
// that may have failed for want of memory, and on Windows a thread_local with a destructor
// would bring in run-time calls that the first Windows lack.
thread_local char keptCopy[4096];

}  // namespace

void KeepCopyName(const std::string& path) {
  std::snprintf(keptCopy, sizeof keptCopy, "%s", path.c_str());
}

const char* KeptCopyOfOldText(void) {
  return keptCopy;
}

bool FileReplacement::Commit() {
  keptCopy[0] = '\0';
  if (failed_) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  if (path_.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Every name is made before the file it names is touched, so that memory running out ends the
  // save with nothing changed.
  try {
    return ReplaceWholeFile(path_, text_);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
}
