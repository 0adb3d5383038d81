// The Win32 form of the file writer.
#ifdef _WIN32
#include "platform/kernel/file_replacement.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace {

bool WriteAll(HANDLE file, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    DWORD want =
        text.size() - done > 0x10000000 ? 0x10000000 : static_cast<DWORD>(text.size() - done);
    DWORD written = 0;
    if (!WriteFile(file, text.data() + done, want, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    done += written;
  }
  return true;
}

// Whether the file holds exactly text (read back after it was flushed).
bool HoldsText(HANDLE file, const std::string& text) {
  // GetFileSize, not GetFileSizeEx: the first Windows have only this one. A size of
  // 0xFFFFFFFF is an error only when GetLastError says so.
  DWORD high = 0;
  SetLastError(NO_ERROR);
  DWORD low = GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return false;
  if ((static_cast<uint64_t>(high) << 32 | low) != text.size()) return false;
  if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
  char block[16384];
  size_t done = 0;
  while (done < text.size()) {
    DWORD want = text.size() - done < sizeof block ? static_cast<DWORD>(text.size() - done)
                                                   : static_cast<DWORD>(sizeof block);
    DWORD got = 0;
    if (!ReadFile(file, block, want, &got, nullptr) || got == 0 ||
        std::memcmp(block, text.data() + done, got) != 0)
      return false;
    done += got;
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return ".";
  return path.substr(0, cut + 1);  // keeps "C:\" whole
}

enum class Route { kDone, kFailed, kClosed };

// The rename route: a new file beside the target, flushed and moved over it. kClosed when no new
// file can be made there or the move is refused, and nothing has been touched.
Route ReplaceByRename(const std::string& target, DWORD attributes, const std::string& text) {
  char temporary[MAX_PATH];
  if (GetTempFileNameA(DirectoryOf(target).c_str(), "tvr", 0, temporary) == 0)
    return Route::kClosed;
  HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DeleteFileA(temporary);
    return Route::kClosed;
  }
  bool ok = WriteAll(file, text) && FlushFileBuffers(file);
  DWORD error = GetLastError();
  if (!CloseHandle(file) && ok) {
    ok = false;
    error = GetLastError();
  }
  if (!ok) {
    DeleteFileA(temporary);
    SetLastError(error);
    return Route::kFailed;
  }
  if (attributes != INVALID_FILE_ATTRIBUTES)
    SetFileAttributesA(temporary, attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                FILE_ATTRIBUTE_ARCHIVE));
  if (!MoveFileExA(temporary, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temporary);
    return Route::kClosed;
  }
  return Route::kDone;
}

// Writes the file where it is; a disk file is flushed and read back.
bool WriteInPlace(const std::string& target, const std::string& text) {
  HANDLE file = CreateFileA(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  bool readable = file != INVALID_HANDLE_VALUE;
  if (!readable)
    file = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool disk = GetFileType(file) == FILE_TYPE_DISK;
  bool ok = WriteAll(file, text);
  if (ok && disk) ok = SetEndOfFile(file) && FlushFileBuffers(file);
  DWORD error = GetLastError();
  if (ok && disk && readable && !HoldsText(file, text)) {
    ok = false;
    error = ERROR_WRITE_FAULT;
  }
  if (!CloseHandle(file) && ok) {
    ok = false;
    error = GetLastError();
  }
  if (!ok) SetLastError(error);
  return ok;
}

}  // namespace

bool FileReplacement::Commit() {
  if (failed_) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  if (path_.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  DWORD attributes = GetFileAttributesA(path_.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // A device (a name such as NUL) and a file with other names (hard links) are written in place.
  bool inPlace = false;
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    HANDLE file =
        CreateFileA(path_.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      BY_HANDLE_FILE_INFORMATION info{};
      inPlace = GetFileType(file) != FILE_TYPE_DISK ||
                (GetFileInformationByHandle(file, &info) && info.nNumberOfLinks > 1);
      CloseHandle(file);
    }
  }
  if (!inPlace) {
    Route route = ReplaceByRename(path_, attributes, text_);
    if (route == Route::kDone) return true;
    if (route == Route::kFailed) return false;
  }
  return WriteInPlace(path_, text_);
}
#endif
