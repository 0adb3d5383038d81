// The POSIX form of the folder listing: the entry types of the directory decide, so that only a
// name of unknown type or a link takes a stat.
#ifndef _WIN32
#include "platform/kernel/folder_listing.h"

#include "platform/kernel/file_pattern.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>

namespace {

enum class Kind { kOther, kFile, kFolder, kLinkedFolder };

Kind KindOf(int directory, const dirent* entry) {
  unsigned char type = entry->d_type;
  if (type == DT_REG) return Kind::kFile;
  if (type == DT_DIR) return Kind::kFolder;
  if (type != DT_LNK && type != DT_UNKNOWN) return Kind::kOther;
  struct stat st {};
  if (fstatat(directory, entry->d_name, &st, 0) != 0) return Kind::kOther;  // dangling
  bool link = type == DT_LNK;
  if (type == DT_UNKNOWN) {
    struct stat self {};
    link =
        fstatat(directory, entry->d_name, &self, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(self.st_mode);
  }
  if (S_ISREG(st.st_mode)) return Kind::kFile;
  if (S_ISDIR(st.st_mode)) return link ? Kind::kLinkedFolder : Kind::kFolder;
  return Kind::kOther;
}

bool ByName(const std::string& a, const std::string& b) {
  return FileNameBefore(a.c_str(), b.c_str());
}

}  // namespace

bool ListFolder(const char* directory, const char* pattern, std::vector<std::string>* files,
                std::vector<std::string>* subdirectories) {
  files->clear();
  if (subdirectories != nullptr) subdirectories->clear();
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory), closedir);
  if (dir == nullptr) return false;
  const int fd = dirfd(dir.get());
  try {
    while (const dirent* entry = readdir(dir.get())) {
      const char* name = entry->d_name;
      if (name[0] == '.') continue;  // hidden, and "." and ".."
      // A name the pattern does not take costs nothing unless it may be a folder.
      bool matches = MatchFilePattern(pattern, name);
      bool mayBeFolder =
          subdirectories != nullptr &&
          (entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN);
      if (!matches && !mayBeFolder) continue;
      Kind kind = KindOf(fd, entry);
      if (kind == Kind::kFile && matches) files->emplace_back(name);
      if (kind == Kind::kFolder && subdirectories != nullptr) subdirectories->emplace_back(name);
    }
    std::sort(files->begin(), files->end(), ByName);
    if (subdirectories != nullptr)
      std::sort(subdirectories->begin(), subdirectories->end(), ByName);
  } catch (const std::bad_alloc&) {
    files->clear();
    if (subdirectories != nullptr) subdirectories->clear();
    return false;
  }
  return true;
}
#endif
