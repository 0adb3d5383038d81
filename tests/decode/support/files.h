// File helpers for the decode tests: a temporary directory per test, whole-file reads and
// writes, running the reference tools, and reading the PPM pictures they write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A fresh directory under /tmp, removed with its content when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

bool WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);

// Runs a shell command; its exit status, or -1 when it could not run or was killed.
int RunCommand(const std::string& command);
// Runs a shell command and gives its standard output; status receives the exit status.
std::string CaptureCommand(const std::string& command, int* status);
// Quotes a text for the shell.
std::string ShellQuote(const std::string& text);

// A decoded picture as red, green, blue bytes per pixel, top row first.
struct RgbImage {
  int width = 0;
  int height = 0;
  Bytes rgb;
};

// Reads a binary PPM (P6, maxval 255); false when the file is not one.
bool ReadPpm(const std::string& path, RgbImage* image);
