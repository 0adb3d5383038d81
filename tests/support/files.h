// Files for tests: a temporary directory per test, whole-file reads and writes, and running shell
// commands.
#pragma once

#include "tests/support/bytes.h"

#include <string>

// A fresh directory under the system's temporary directory, removed with everything in it when
// the object goes.
struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string path;  // ends without a separator
  std::string Join(const std::string& name) const { return path + "/" + name; }
};

// Points XDG_CONFIG_HOME at a new temporary directory for the object's life.
struct ScopedConfigHome {
  ScopedConfigHome();
  ~ScopedConfigHome();
  TempDir home;
  std::string previous;
  bool hadPrevious;
};

// Whole files, byte for byte. The writers make missing parent directories and say whether
// everything was written; a missing file reads as empty.
bool WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);
bool WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
void MakeDirectory(const std::string& path);

// Runs a shell command; its exit status, or -1 when it could not run or was killed.
int RunCommand(const std::string& command);
// Runs a shell command and gives its standard output; status receives the exit status.
std::string CaptureCommand(const std::string& command, int* status);
// Quotes a text for the shell.
std::string ShellQuote(const std::string& text);
