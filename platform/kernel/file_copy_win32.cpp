// The Win32 form of the flushed copy.
#ifdef _WIN32
#include "platform/kernel/file_copy.h"

BOOL CopyFileFlushed(LPCSTR from, LPCSTR to) {
  if (!CopyFileA(from, to, TRUE)) {
    DWORD error = GetLastError();
    SetLastError(error == ERROR_FILE_EXISTS ? ERROR_ALREADY_EXISTS : error);
    return FALSE;
  }
  // A read-only source gives a read-only copy, which cannot be opened for the flush.
  DWORD attributes = GetFileAttributesA(to);
  bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
  if (readOnly) SetFileAttributesA(to, attributes & ~FILE_ATTRIBUTE_READONLY);
  HANDLE file =
      CreateFileA(to, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  BOOL ok = file != INVALID_HANDLE_VALUE && FlushFileBuffers(file);
  DWORD error = GetLastError();
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!ok) {
    DeleteFileA(to);
    SetLastError(error);
    return FALSE;
  }
  if (readOnly) SetFileAttributesA(to, attributes);
  return TRUE;
}

// Through FindFirstFile, which every Windows has (GetFileAttributesEx came with 98 and NT 4.0).
bool FileSizeOf(LPCSTR path, unsigned long long* size) {
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA(path, &data);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  *size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}
#endif
