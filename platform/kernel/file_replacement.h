// Writing a whole file so that a failure leaves the old one as it was wherever that can be done.
// The one place where the program's files (lists, exports, settings) meet the system's file
// functions; it has a POSIX form and a Win32 form.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <string>

// The text is gathered by Write and put on the disk by Commit. Commit writes a new file beside the
// target, flushes it and renames it over the old one. Where that route is closed (no new file can
// be made in the folder, the rename is refused) or would change the file (its owner or group, its
// hard links), the file is written in place, flushed and read back. A target that is not a regular
// file (a device) is written in place; a folder and a read-only file are refused. A failed Commit
// returns false and leaves the reason in GetLastError.
class FileReplacement {
 public:
  explicit FileReplacement(const char* path) : path_(path != nullptr ? path : "") {}
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // False once the text could not be kept (out of memory).
  bool Write(const char* text) { return Write(text, text == nullptr ? 0 : std::strlen(text)); }
  bool Write(const char* text, size_t length) {
    if (failed_ || length == 0) return !failed_;
    try {
      text_.append(text, length);
    } catch (const std::bad_alloc&) {
      failed_ = true;
    }
    return !failed_;
  }
  bool Commit();  // true when the file holds exactly the text written

 private:
  std::string path_;
  std::string text_;
  bool failed_ = false;
};
