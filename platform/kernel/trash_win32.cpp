// The Win32 trash: the Recycle Bin through SHFileOperation.
#ifdef _WIN32
#include "platform/kernel/trash.h"

BOOL MoveToTrash(LPCSTR path, TrashedFile* record) {
  if (path == nullptr || path[0] == '\0' || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  char full[MAX_PATH + 1] = {};  // the list of names ends with a second NUL
  DWORD length = GetFullPathNameA(path, MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  full[length + 1] = '\0';
  SHFILEOPSTRUCTA operation = {};
  operation.wFunc = FO_DELETE;
  operation.pFrom = full;
  // Where the drive has no Recycle Bin the shell would remove the file for good: the nuke warning
  // asks the user first, in spite of FOF_NOCONFIRMATION.
  operation.fFlags =
      FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_WANTNUKEWARNING | FOF_SILENT | FOF_NOERRORUI;
  int result = SHFileOperationA(&operation);
  if (result != 0 || operation.fAnyOperationsAborted ||
      GetFileAttributesA(full) != INVALID_FILE_ATTRIBUTES) {
    SetLastError(result == 0 ? ERROR_NOT_SUPPORTED : ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (record != nullptr) *record = TrashedFile{full, std::string(), std::string()};
  return TRUE;
}

BOOL RestoreFromTrash(const TrashedFile&) {
  // The Recycle Bin gives a file back only through the shell's folder objects, not through a
  // file function: the user restores it from the Recycle Bin.
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}
#endif
