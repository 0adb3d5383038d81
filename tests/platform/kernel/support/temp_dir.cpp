/*
 * Gives tests a throwaway directory, a temporary XDG_CONFIG_HOME and whole-file reads and writes.
 * The home member is built before the variable is set and removed after it is restored, so the
 * variable does not outlive its directory.
 */
#include "tests/platform/kernel/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "taviro-kernel-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path = pattern;
}

TempDir::~TempDir() {
  // Passing an error code keeps remove_all from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

ScopedConfigHome::ScopedConfigHome() {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Unset differs from empty, so the destructor needs this flag to restore either.
  hadPrevious = old != nullptr;
  if (old) previous = old;
  setenv("XDG_CONFIG_HOME", home.path.c_str(), 1);
}

ScopedConfigHome::~ScopedConfigHome() {
  if (hadPrevious)
    setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

void WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
