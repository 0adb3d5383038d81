#include "platform/kernel/kernel.h"
#include "platform/kernel/posix_error.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Copies text into buffer as GetModuleFileName does: a text that does not fit is cut, terminated,
// and reported with the full buffer size.
DWORD CopyCut(const std::string& text, LPSTR buffer, DWORD bufferSize) {
  if (buffer == nullptr || bufferSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // A 5-character text needs bufferSize 6. With 5 it is cut to 4 characters and the result is
  // again 5, so only the last error or a result equal to bufferSize tells the cases apart.
  if (text.size() < bufferSize) {
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(text.size());
  }
  std::memcpy(buffer, text.data(), bufferSize - 1);
  buffer[bufferSize - 1] = '\0';
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return bufferSize;
}

}  // namespace

DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD bufferSize) {
  std::string path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length < 0 || static_cast<size_t>(length) >= path.size()) {
    SetLastError(length < 0 ? Win32ErrorFromErrno(errno) : ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  path.resize(static_cast<size_t>(length));
  return CopyCut(path, buffer, bufferSize);
}

DWORD GetCurrentDirectory(DWORD bufferSize, LPSTR buffer) {
  std::string path(4096, '\0');
  if (getcwd(path.data(), path.size()) == nullptr) {
    SetLastError(Win32ErrorFromErrno(errno));
    return 0;
  }
  path.resize(std::strlen(path.c_str()));
  // Too small a buffer (or none) gets the size it needs, terminator included.
  if (buffer == nullptr || path.size() >= bufferSize) return static_cast<DWORD>(path.size() + 1);
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

BOOL SetCurrentDirectory(LPCSTR path) {
  if (path == nullptr || path[0] == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (chdir(path) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}
