#include "platform/kernel/file_move.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool ForcedWithoutEx() {
  static const bool forced = [] {
    const char* value = std::getenv("TAVIRO_TEST_MOVE_WITHOUT_EX");
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return forced;
}

bool Exists(DWORD error) {
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
}

#ifdef _WIN32
// The drive ("C:") or share ("\\server\share") the path lies on, upper case; empty when unknown.
std::string RootOf(LPCSTR path) {
  char full[MAX_PATH];
  char* name = nullptr;
  DWORD length = GetFullPathNameA(path, sizeof full, full, &name);
  if (length == 0 || length >= sizeof full) return {};
  std::string root;
  if (full[0] != '\0' && full[1] == ':') {
    root.assign(full, 2);
  } else if ((full[0] == '\\' || full[0] == '/') && (full[1] == '\\' || full[1] == '/')) {
    int separators = 0;
    size_t end = 2;
    for (; full[end] != '\0'; ++end) {
      if ((full[end] == '\\' || full[end] == '/') && ++separators == 2) break;
    }
    root.assign(full, end);
  }
  for (char& c : root) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return root;
}
#endif

// The move made of MoveFile steps, for a system without MoveFileEx.
BOOL MoveWithoutEx(LPCSTR existing, LPCSTR newName, bool replace) {
#ifdef _WIN32
  // Windows 95's MoveFile copies a file to another volume itself (unflushed); the callers make
  // their own checked copy, as after MoveFileEx.
  std::string from = RootOf(existing), to = RootOf(newName);
  if (!from.empty() && !to.empty() && from != to) {
    SetLastError(ERROR_NOT_SAME_DEVICE);
    return FALSE;
  }
#endif
  if (MoveFile(existing, newName)) return TRUE;
  DWORD error = GetLastError();
  if (!replace || !Exists(error)) return FALSE;
  // MoveFileEx replaces neither a read-only file nor a folder, nor with a folder.
  DWORD attributes = GetFileAttributes(newName);
  DWORD moved = GetFileAttributes(existing);
  if ((attributes != INVALID_FILE_ATTRIBUTES &&
       (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) ||
      (moved != INVALID_FILE_ATTRIBUTES && (moved & FILE_ATTRIBUTE_DIRECTORY) != 0)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // A file held open elsewhere cannot be renamed on Windows 95: then nothing has changed.
  std::string aside;
  for (int n = 1;; ++n) {
    aside = std::string(newName) + ".tvaside" + (n > 1 ? std::to_string(n) : "");
    if (MoveFile(newName, aside.c_str())) break;
    error = GetLastError();
    if (!Exists(error) || n >= 100) {
      SetLastError(error);
      return FALSE;
    }
  }
  if (!MoveFile(existing, newName)) {
    error = GetLastError();
    MoveFile(aside.c_str(), newName);
    SetLastError(error);
    return FALSE;
  }
  // The new file is in place; an aside file that cannot go (held open) is left under its name.
  DeleteFile(aside.c_str());
  return TRUE;
}

}  // namespace

BOOL MoveFileReplacing(LPCSTR existing, LPCSTR newName, bool replace) {
  if (!ForcedWithoutEx()) {
    DWORD flags = replace ? MOVEFILE_REPLACE_EXISTING : 0;
#ifdef _WIN32
    // The new name is on the disk when the call returns.
    flags |= MOVEFILE_WRITE_THROUGH;
#endif
    if (MoveFileEx(existing, newName, flags)) return TRUE;
    if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) return FALSE;
  }
  return MoveWithoutEx(existing, newName, replace);
}
