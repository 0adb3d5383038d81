/*
 * Gives tests temporary directories, whole-file reads and writes, and shell commands with their
 * exit status. Both writers go through WriteWhole, and both command runners turn the raw wait
 * status into an exit code or -1.
 */
#include "tests/support/files.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "taviro-test-XXXXXX").string();
  // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern holds the real
  // name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The overload with an error code does not report failures by throwing, which a destructor must
  // not do.
  std::filesystem::remove_all(path, ignored);
}

ScopedConfigHome::ScopedConfigHome() {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Kept apart from the text, because a variable that was unset must be unset again and not left
  // empty.
  hadPrevious = old != nullptr;
  if (old) previous = old;
  setenv("XDG_CONFIG_HOME", home.path.c_str(), 1);
}

ScopedConfigHome::~ScopedConfigHome() {
  // Runs before the member home is destroyed, so the variable no longer names the directory when
  // that is removed.
  if (hadPrevious)
    setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

namespace {

bool WriteWhole(const std::string& path, const char* data, size_t size) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  // A failure here needs no report of its own: the file then cannot be opened, and the result is
  // false.
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  std::ofstream out(path, std::ios::binary);
  out.write(data, static_cast<std::streamsize>(size));
  // Closed before the check, because buffered data may fail to reach the file only now.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

bool WriteTextFile(const std::string& path, const std::string& text) {
  return WriteWhole(path, text.data(), text.size());
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
  return WriteWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void MakeDirectory(const std::string& path) {
  std::filesystem::create_directories(path);
}

int RunCommand(const std::string& command) {
  int status = std::system(command.c_str());
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string CaptureCommand(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    *status = -1;
    return output;
  }
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
  // Called after reading to the end; it waits for the command and returns its wait status.
  int raw = pclose(pipe);
  *status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so the text is closed, an escaped quote
  // added and the text opened again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
