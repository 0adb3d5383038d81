// Writing a whole file so that a failure leaves the old one as it was wherever that can be done.
// The one place where the program's files (lists, exports, settings) meet the system's file
// functions; it has a POSIX form and a Win32 form.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

// The text is gathered by Write and put on the disk by Commit. Commit writes a new file beside the
// target, flushes it and renames it over the old one. Where that route is closed (no new file can
// be made in the folder, the rename is refused) or would change the file (its owner or group, its
// hard links), the file is written in place: its old bytes are read first and a copy of them is
// kept in a scratch file (beside it, else in the settings folder, else in the temporary folder),
// the new length is reserved, the new text written, flushed and read back; on any failure the old
// bytes are put back, and only where that fails too is the copy left (KeptCopyOfOldText names
// it). A save killed part way thus leaves the old text, the new text, or the copy. Scratch files
// left by a killed save are removed by the next save of the same file. A target that is not a
// regular file (a device) is written in place; a folder and a read-only file are refused. A failed
// Commit returns false and leaves the reason in GetLastError: ERROR_DISK_FULL,
// ERROR_FILE_READ_ONLY, ERROR_ACCESS_DENIED (the folder or file may not be written),
// ERROR_SHARING_VIOLATION (another save of the file is running) and others.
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
  // Room for length more bytes of text; false (as Write) when memory cannot be had.
  bool Reserve(size_t length) {
    if (failed_) return false;
    // More than a string can hold is refused here, not left to std::length_error.
    if (length > text_.max_size() - text_.size()) {
      failed_ = true;
      return false;
    }
    try {
      text_.reserve(text_.size() + length);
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

// Where the last Commit of this thread kept a copy of the old text because the file could not be
// put back as it was; empty after every other Commit. Read with GetLastError after a failure.
const char* KeptCopyOfOldText(void);
