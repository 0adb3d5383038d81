#include "platform/kernel/kernel.h"
#include "platform/path_separator.h"
#include "platform/kernel/file_pattern.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// A name that matched, with its type from the directory entry.
struct Match {
  std::string name;
  unsigned char type;
};

struct FindSearch {
  std::vector<WIN32_FIND_DATA> found;
  size_t next = 0;
};

// Live searches, so that a closed or foreign handle is refused instead of used. Threads search
// at once (the picture preload takes a file's stamp from the directory), hence the lock.
std::set<FindSearch*>& Searches() {
  // Never destroyed, so what is still open at exit stays reachable.
  static auto* searches = new std::set<FindSearch*>;
  return *searches;
}
std::mutex& SearchesLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

bool IsLiveSearch(FindSearch* search) {
  std::lock_guard<std::mutex> hold(SearchesLock());
  return Searches().count(search) != 0;
}

FILETIME ToFileTime(const timespec& t) {
  // 100-nanosecond intervals since 1601-01-01.
  const long long epochDifference = 11644473600LL;
  unsigned long long ticks =
      static_cast<unsigned long long>(t.tv_sec + epochDifference) * 10000000ULL +
      static_cast<unsigned long long>(t.tv_nsec / 100);
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

bool IsDotName(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// One stat for most names: the directory entry tells links from other files where the file
// system gives the type, so only a link whose target is missing, or a name of unknown type,
// takes a second look.
WIN32_FIND_DATA Describe(int directory, const char* name, unsigned char type) {
  WIN32_FIND_DATA data{};
  std::memcpy(data.cFileName, name, std::min(std::strlen(name), size_t(MAX_PATH - 1)));
  struct stat st {};
  bool isLink = type == DT_LNK;
  if (type == DT_UNKNOWN) {
    isLink = fstatat(directory, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
    if (isLink && fstatat(directory, name, &st, 0) != 0) {
      fstatat(directory, name, &st, AT_SYMLINK_NOFOLLOW);
    }
  } else if (fstatat(directory, name, &st, 0) != 0 && isLink) {
    // A dangling link is still a name in the directory: describe the link itself.
    fstatat(directory, name, &st, AT_SYMLINK_NOFOLLOW);
  }
  // Links are flagged as reparse points, so that a tree walk can keep out of loops.
  DWORD attributes = isLink ? FILE_ATTRIBUTE_REPARSE_POINT : 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (name[0] == '.' && !IsDotName(name)) attributes |= FILE_ATTRIBUTE_HIDDEN;
  if (!S_ISDIR(st.st_mode) && !(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  data.dwFileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
  if (!S_ISDIR(st.st_mode)) {
    unsigned long long size = static_cast<unsigned long long>(st.st_size);
    data.nFileSizeLow = static_cast<DWORD>(size);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  }
  data.ftLastWriteTime = ToFileTime(st.st_mtim);
  data.ftLastAccessTime = ToFileTime(st.st_atim);
  data.ftCreationTime = ToFileTime(st.st_ctim);
  return data;
}

// Whether the open directory is "/", by its device and inode: no path walk.
bool IsRootDirectory(DIR* dir) {
  struct stat here {};
  struct stat root {};
  return fstat(dirfd(dir), &here) == 0 && stat("/", &root) == 0 && here.st_dev == root.st_dev &&
         here.st_ino == root.st_ino;
}

// Names that may be directories; without a type in the entry, every name may be one.
bool MayBeDirectory(const dirent* entry) {
  return entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
}

DWORD ErrorForDirectory(int error) {
  if (error == EACCES || error == EPERM) return ERROR_ACCESS_DENIED;
  if (error == ENOMEM) return ERROR_NOT_ENOUGH_MEMORY;
  return ERROR_PATH_NOT_FOUND;
}

}  // namespace

HANDLE FindFirstFileEx(LPCSTR pattern, FINDEX_INFO_LEVELS level, LPVOID data,
                       FINDEX_SEARCH_OPS search, LPVOID filter, DWORD flags) {
  auto* found = static_cast<LPWIN32_FIND_DATA>(data);
  if (pattern == nullptr || found == nullptr || filter != nullptr ||
      (level != FindExInfoStandard && level != FindExInfoBasic) ||
      (search != FindExSearchNameMatch && search != FindExSearchLimitToDirectories)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const char* cut = std::strrchr(pattern, PATH_SEPARATOR);
  std::string directory = cut ? std::string(pattern, cut == pattern ? 1 : cut - pattern) : ".";
  const char* namePattern = cut ? cut + 1 : pattern;
  if (namePattern[0] == '\0') {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }

  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) {
    SetLastError(ErrorForDirectory(errno));
    return INVALID_HANDLE_VALUE;
  }
  std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, closedir);
  auto result = std::make_unique<FindSearch>();
  const bool directoriesOnly = search == FindExSearchLimitToDirectories;
  int root = -1;  // asked only when a dot name matches
  std::vector<Match> matches;
  while (dirent* entry = readdir(dir)) {
    // Only names that match are looked at, and with the directory filter only possible
    // directories: the others cost no stat.
    if (directoriesOnly && !MayBeDirectory(entry)) continue;
    if (!MatchFilePattern(namePattern, entry->d_name)) continue;
    if (IsDotName(entry->d_name)) {
      if (root < 0) root = IsRootDirectory(dir) ? 1 : 0;
      if (root == 1) continue;  // the root has no "." or ".." on Windows
    }
    matches.push_back({entry->d_name, entry->d_type});
  }
  if (matches.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // "." and ".." first, as a Windows directory lists them; then the sorted names. The names
  // are sorted before they are described, so that no description is moved.
  std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
    bool dotA = IsDotName(a.name.c_str()), dotB = IsDotName(b.name.c_str());
    if (dotA != dotB) return dotA;
    return FileNameBefore(a.name.c_str(), b.name.c_str());
  });
  result->found.reserve(matches.size());
  for (const Match& match : matches) {
    result->found.push_back(Describe(dirfd(dir), match.name.c_str(), match.type));
  }
  *found = result->found[0];
  result->next = 1;
  FindSearch* handle = result.release();
  {
    std::lock_guard<std::mutex> hold(SearchesLock());
    Searches().insert(handle);
  }
  SetLastError(ERROR_SUCCESS);
  return handle;
}

HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data) {
  return FindFirstFileEx(pattern, FindExInfoStandard, data, FindExSearchNameMatch, nullptr, 0);
}

BOOL FindNextFile(HANDLE search, LPWIN32_FIND_DATA data) {
  auto* s = static_cast<FindSearch*>(search);
  if (!IsLiveSearch(s) || data == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (s->next >= s->found.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = s->found[s->next++];
  return TRUE;
}

BOOL FindClose(HANDLE search) {
  auto* s = static_cast<FindSearch*>(search);
  {
    std::lock_guard<std::mutex> hold(SearchesLock());
    if (Searches().erase(s) == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  delete s;
  return TRUE;
}
