// Writing a file so that it replaces the old one only when every byte is on the disk.
#pragma once

#include <cstdio>
#include <string>

// A new file is written beside the target and renamed over it by Commit. A target that exists
// and is not a regular file (a device such as /dev/null) is written in place; a directory is
// refused, and so is a regular file that may not be written (read-only). Without Commit, the
// destructor removes the new file and the old one stays as it was.
class FileReplacement {
 public:
  explicit FileReplacement(const char* path);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  FILE* stream() const { return stream_; }  // none when the file could not be created
  bool Write(const char* text);             // false once any write has failed
  bool Commit();                            // true when the whole file replaced the old one

 private:
  FILE* stream_ = nullptr;
  std::string target_;
  std::string temporary_;
  bool failed_ = false;
};
