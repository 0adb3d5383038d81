/*
 * Decides where a profile file lives and moves its text between disk and a vector of lines. A bare
 * name is placed in the configuration directory, found from the environment or the user database;
 * a name with a slash is used as it stands. An edit reads all lines, changes the vector and writes
 * the whole of it back, so the reader must tell a missing file, which may be created, from one it
 * could not read, which must not be replaced.
 */
#include "platform/kernel/profile_file.h"
#include "platform/kernel/file_replacement.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/regular_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  // Without an absolute HOME the user database decides; an empty result makes ProfilePath fail for
  // bare names.
  if (passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

std::string ConfigDirectory() {
  // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/taviro";
  std::string home = HomeDirectory();
  return home.empty() ? std::string() : home + "/.config/taviro";
}

bool MakeDirectories(const std::string& path) {
  // Starting at 1 skips the root slash, which would give an empty name. "/a/b" makes "/a" at 2 and
  // "/a/b" at 4.
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // EEXIST is also reported for a plain file of that name, so the end result must prove to be a
  // directory.
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string ProfilePath(const char* fileName) {
  if (fileName == nullptr || fileName[0] == '\0') return {};
  if (std::strchr(fileName, '/')) return fileName;
  std::string directory = ConfigDirectory();
  return directory.empty() ? std::string() : directory + "/" + fileName;
}

bool ReadProfileLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  // Anything but a regular file counts as unreadable, so that a write does not replace it either.
  FILE* file = OpenRegularFile(path.c_str());
  if (file == nullptr) return errno == ENOENT || errno == ENOTDIR;
  std::string line;
  int c;
  bool pending = false;
  while ((c = std::fgetc(file)) != EOF) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
      pending = false;
    } else {
      line.push_back(static_cast<char>(c));
      pending = true;
    }
  }
  bool ok = !std::ferror(file);
  std::fclose(file);
  // Only a last line without its line end is still pending here; a file ending in LF gains no
  // extra empty line.
  if (pending) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return ok;
}

bool WriteProfileLines(const std::string& path, const std::vector<std::string>& lines,
                       bool createDirectory) {
  if (createDirectory) {
    size_t slash = path.rfind('/');
    // For a file directly under the root the slash is at 0, and one character is kept to give "/"
    // rather than nothing.
    std::string directory = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
    if (!MakeDirectories(directory)) {
      SetLastError(errno == EACCES || errno == EPERM || errno == EROFS ? ERROR_ACCESS_DENIED
                                                                       : ERROR_PATH_NOT_FOUND);
      return false;
    }
  }
  FileReplacement file(path.c_str());
  for (const std::string& line : lines)
    if (!file.Write(line.data(), line.size()) || !file.Write("\n", 1)) break;
  return file.Commit();
}
