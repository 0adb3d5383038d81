// The Win32 form of the file writer.
#ifdef _WIN32
#include "platform/kernel/file_replacement.h"
#include "platform/kernel/file_move.h"
#include "platform/kernel/file_replacement_internal.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Closes the handle it holds when it goes.
struct Handle {
  HANDLE handle = INVALID_HANDLE_VALUE;
  Handle() = default;
  explicit Handle(HANDLE h) : handle(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  bool Close() {
    if (handle == INVALID_HANDLE_VALUE) return true;
    bool ok = CloseHandle(handle) != 0;
    handle = INVALID_HANDLE_VALUE;
    return ok;
  }
};

// SetFilePointer, not SetFilePointerEx, which the first Windows lack: a low part of 0xFFFFFFFF is
// an error only when GetLastError says so.
bool Seek(HANDLE file, unsigned long long offset) {
  LONG high = static_cast<LONG>(offset >> 32);
  SetLastError(NO_ERROR);
  DWORD low = SetFilePointer(file, static_cast<LONG>(offset & 0xFFFFFFFFu), &high, FILE_BEGIN);
  return low != INVALID_SET_FILE_POINTER || GetLastError() == NO_ERROR;
}

// The file's size through GetFileSize, which every Windows has.
bool SizeOf(HANDLE file, unsigned long long* size) {
  DWORD high = 0;
  SetLastError(NO_ERROR);
  DWORD low = GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return false;
  *size = static_cast<unsigned long long>(high) << 32 | low;
  return true;
}

// Writes every byte where the file pointer stands.
bool WriteAll(HANDLE file, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    DWORD want = size - done > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size - done);
    DWORD written = 0;
    if (!WriteFile(file, data + done, want, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    done += written;
  }
  return true;
}

// The file's first size bytes.
bool ReadAll(HANDLE file, size_t size, std::string& text) {
  try {
    text.resize(size);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  if (!Seek(file, 0)) return false;
  size_t done = 0;
  while (done < size) {
    DWORD want = size - done > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size - done);
    DWORD got = 0;
    if (!ReadFile(file, text.data() + done, want, &got, nullptr)) return false;
    if (got == 0) {
      SetLastError(ERROR_READ_FAULT);
      return false;
    }
    done += got;
  }
  return true;
}

// Whether the file holds exactly text (read back after it was flushed).
bool HoldsText(HANDLE file, const std::string& text) {
  unsigned long long size = 0;
  if (!SizeOf(file, &size) || size != text.size()) return false;
  if (!Seek(file, 0)) return false;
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
  if (cut == std::string::npos) return ".\\";
  return path.substr(0, cut + 1);  // keeps "C:\" whole
}

std::string BaseOf(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A scratch file of this save, opened for no one else. One that a killed save left is replaced;
// one that a running save holds open cannot be opened (ERROR_SHARING_VIOLATION).
HANDLE OpenScratch(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_HIDDEN, nullptr);
}

// Opens the file only to look at it, beside any other program that has it open. Windows 95 and
// 98 know no FILE_SHARE_DELETE and refuse it (ERROR_INVALID_PARAMETER): there it is left out.
HANDLE OpenToLook(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_INVALID_PARAMETER) return file;
  return CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                     nullptr);
}

// Removes a scratch file that a killed save left; one a running save holds open stays.
void RemoveLeftScratch(const std::string& path) {
  DeleteFileA(path.c_str());
}

// Tells Commit how to go on: kDone and kFailed end it, the latter with the last error already set,
// while kClosed sends it on to WriteInPlace.
enum class Route { kDone, kFailed, kClosed };

// The rename route: a new file beside the target, flushed and moved over it. kClosed when no new
// file can be made there or the move is refused, and nothing has been touched.
Route ReplaceByRename(const std::string& target, DWORD attributes, const std::string& text) {
  std::string scratch = DirectoryOf(target) + BaseOf(target) + ".tvsave";
  Handle file(OpenScratch(scratch));
  if (file.handle == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_SHARING_VIOLATION ? Route::kFailed : Route::kClosed;
  bool ok = WriteAll(file.handle, text.data(), text.size()) && FlushFileBuffers(file.handle);
  DWORD error = GetLastError();
  if (!file.Close() && ok) {
    ok = false;
    error = GetLastError();
  }
  if (!ok) {
    RemoveLeftScratch(scratch);
    SetLastError(error);
    return Route::kFailed;
  }
  DWORD kept =
      attributes != INVALID_FILE_ATTRIBUTES
          ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE)
          : FILE_ATTRIBUTE_NORMAL;
  SetFileAttributesA(scratch.c_str(), kept ? kept : FILE_ATTRIBUTE_NORMAL);
  if (!MoveFileReplacing(scratch.c_str(), target.c_str(), true)) {
    RemoveLeftScratch(scratch);
    return Route::kClosed;
  }
  return Route::kDone;
}

constexpr int kCopyPlaces = 2;

// The places for the copy of the old text, best first: beside the file, the temporary folder.
std::string CopyPlace(const std::string& target, int place) {
  if (place == 0) return DirectoryOf(target) + BaseOf(target) + ".tvold";
  char folder[MAX_PATH];
  DWORD length = GetTempPathA(sizeof folder, folder);
  if (length == 0 || length >= sizeof folder) return {};
  return std::string(folder) + BaseOf(target) + ".tvold";
}

// Writes old to the first place that takes it, flushed; its handle, or none.
HANDLE KeepCopy(const std::string& target, const std::string& old, std::string& path) {
  DWORD error = ERROR_ACCESS_DENIED;
  for (int place = 0; place < kCopyPlaces; ++place) {
    path = CopyPlace(target, place);
    if (path.empty()) continue;
    HANDLE copy = OpenScratch(path);
    if (copy == INVALID_HANDLE_VALUE) {
      error = GetLastError();
      continue;
    }
    if (WriteAll(copy, old.data(), old.size()) && FlushFileBuffers(copy)) return copy;
    error = GetLastError();
    CloseHandle(copy);
    RemoveLeftScratch(path);
  }
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

// Sets the file's length; the file pointer is left there.
bool SetLength(HANDLE file, unsigned long long length) {
  return Seek(file, length) && SetEndOfFile(file);
}

// Puts the old bytes back; true when the file holds exactly them again.
bool PutBack(HANDLE file, const std::string& old) {
  return Seek(file, 0) && WriteAll(file, old.data(), old.size()) && SetEndOfFile(file) &&
         FlushFileBuffers(file) && HoldsText(file, old);
}

// Writes a disk file where it is, keeping its old bytes until the new ones are on the disk; a
// device only takes the bytes.
bool WriteInPlace(const std::string& target, const std::string& text) {
  Handle file(CreateFileA(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.handle == INVALID_HANDLE_VALUE) {
    // A device that may only be written (without old bytes, which a device does not keep).
    Handle device(CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (device.handle == INVALID_HANDLE_VALUE) return false;
    if (GetFileType(device.handle) == FILE_TYPE_DISK) {
      SetLastError(ERROR_ACCESS_DENIED);  // no old bytes to put back: not written
      return false;
    }
    return WriteAll(device.handle, text.data(), text.size());
  }
  if (GetFileType(file.handle) != FILE_TYPE_DISK)
    return WriteAll(file.handle, text.data(), text.size());
  unsigned long long size = 0;
  if (!SizeOf(file.handle, &size)) return false;
  std::string old;
  if (!ReadAll(file.handle, static_cast<size_t>(size), old)) return false;
  std::string left[kCopyPlaces];
  for (int place = 0; place < kCopyPlaces; ++place) left[place] = CopyPlace(target, place);
  std::string copyPath;
  Handle copy;
  if (!old.empty()) {
    copy.handle = KeepCopy(target, old, copyPath);
    if (copy.handle == INVALID_HANDLE_VALUE) return false;
  }
  auto dropCopy = [&] {
    if (copy.handle == INVALID_HANDLE_VALUE) return;
    copy.Close();
    RemoveLeftScratch(copyPath);
  };
  // The new length is had before the first old byte changes; the bytes past the old end are
  // zeros until the text is written.
  if (text.size() > old.size() && !SetLength(file.handle, text.size())) {
    DWORD error = GetLastError();
    SetLength(file.handle, old.size());
    dropCopy();
    SetLastError(error);
    return false;
  }
  bool ok = Seek(file.handle, 0) && WriteAll(file.handle, text.data(), text.size()) &&
            SetEndOfFile(file.handle) && FlushFileBuffers(file.handle);
  DWORD error = GetLastError();
  if (ok && !HoldsText(file.handle, text)) {
    ok = false;
    error = ERROR_WRITE_FAULT;
  }
  if (ok) {
    bool closed = file.Close();
    dropCopy();
    for (const std::string& other : left)
      if (other != copyPath) RemoveLeftScratch(other);
    return closed;
  }
  if (PutBack(file.handle, old)) {
    dropCopy();
  } else if (copy.handle != INVALID_HANDLE_VALUE) {
    copy.Close();
    KeepCopyName(copyPath);
  }
  SetLastError(error);
  return false;
}

}  // namespace

bool ReplaceWholeFile(const std::string& path, const std::string& text) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    SetLastError(ERROR_FILE_READ_ONLY);
    return false;
  }
  // A device (a name such as NUL) and a file with other names (hard links) are written in place.
  bool inPlace = false;
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    Handle file(OpenToLook(path));
    if (file.handle != INVALID_HANDLE_VALUE) {
      BY_HANDLE_FILE_INFORMATION info{};
      inPlace = GetFileType(file.handle) != FILE_TYPE_DISK ||
                (GetFileInformationByHandle(file.handle, &info) && info.nNumberOfLinks > 1);
    }
  }
  if (!inPlace) {
    std::string left[kCopyPlaces];
    for (int place = 0; place < kCopyPlaces; ++place) left[place] = CopyPlace(path, place);
    Route route = ReplaceByRename(path, attributes, text);
    if (route == Route::kDone) {
      for (const std::string& copy : left) RemoveLeftScratch(copy);
      return true;
    }
    if (route == Route::kFailed) return false;
  }
  return WriteInPlace(path, text);
}

#endif
