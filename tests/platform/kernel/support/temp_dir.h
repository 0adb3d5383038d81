// A fresh directory per test, removed with everything in it; and a fresh configuration home.
#pragma once

#include <string>

struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string path;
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

void WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);
