#include "list/save_failure.h"

#include "platform/kernel/file_replacement.h"
#include "platform/win32.h"

#include <cstdio>

namespace {

// Whether a file of that name is there, through the search every Windows has.
bool Exists(const char* path) {
  WIN32_FIND_DATA found;
  HANDLE search = FindFirstFile(path, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

const char* Reason(DWORD error, const char* path) {
  switch (error) {
    case ERROR_DISK_FULL:
      return "the disk is full";
    case ERROR_FILE_READ_ONLY:
      return "the file is read-only";
    case ERROR_ACCESS_DENIED:
      // A new file needs a folder that may be written; an old one may itself be closed to us.
      return path != nullptr && Exists(path) ? "the file may not be written"
                                             : "the folder may not be written";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
      return "the folder does not exist";
    case ERROR_NOT_ENOUGH_MEMORY:
      return "not enough memory";
    case ERROR_SHARING_VIOLATION:
      return "the file is being saved by another program";
    default:
      return nullptr;
  }
}

}  // namespace

void DescribeSaveFailure(const char* what, const char* path, char* text, size_t size) {
  if (text == nullptr || size == 0) return;
  const DWORD error = GetLastError();
  const char* kept = KeptCopyOfOldText();
  const char* reason = Reason(error, path);
  int length = reason != nullptr ? std::snprintf(text, size, "%s failed: %s.", what, reason)
                                 : std::snprintf(text, size, "%s failed.", what);
  if (kept[0] != '\0' && length >= 0 && static_cast<size_t>(length) < size)
    std::snprintf(text + length, size - length, " The old file is kept as %s", kept);
}
