// The POSIX trash, as freedesktop.org's trash standard lays it out: TRASH/files/NAME holds
// the file, TRASH/info/NAME.trashinfo where it came from and when. The home trash
// ($XDG_DATA_HOME/Trash) takes files on its own file system; a file elsewhere goes to the trash
// at the top of its file system: $topdir/.Trash/UID where an administrator made .Trash (a sticky
// folder, no link), else $topdir/.Trash-UID. A file is only ever renamed into a trash.
#ifndef _WIN32
#include "platform/kernel/trash.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/kernel/posix_error.h"

namespace {

std::string Parent(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The absolute path of the file without following the file itself (a link is trashed as a link).
bool AbsolutePath(const char* path, std::string* absolute) {
  std::string text = path;
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  char folder[PATH_MAX];
  if (realpath(Parent(text).c_str(), folder) == nullptr) return false;
  *absolute = Joined(folder, BaseName(text));
  return true;
}

// Makes a folder (mode 0700) where none is; true when a real folder (no link) is there.
bool EnsureFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EnsureFolders(const std::string& path) {
  if (path.empty() || path == "/") return true;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  return EnsureFolders(Parent(path)) && EnsureFolder(path);
}

// TRASH/files and TRASH/info, made where missing; the trash must be the user's own.
bool UsableTrash(const std::string& trash, dev_t device) {
  if (!EnsureFolder(trash) || !EnsureFolder(trash + "/files") || !EnsureFolder(trash + "/info"))
    return false;
  struct stat st;
  if (lstat(trash.c_str(), &st) != 0 || st.st_uid != geteuid()) return false;
  struct stat files;
  return lstat((trash + "/files").c_str(), &files) == 0 && files.st_dev == device;
}

std::string HomeTrash() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return std::string(data) + "/Trash";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return std::string();
  return std::string(home) + "/.local/share/Trash";
}

// The top of the file system the folder lies on: the last folder up the path on the same device.
std::string TopDirectory(const std::string& folder, dev_t device) {
  std::string top = folder;
  while (top != "/") {
    std::string up = Parent(top);
    struct stat st;
    if (stat(up.c_str(), &st) != 0 || st.st_dev != device) break;
    top = up;
  }
  return top;
}

// Percent-encodes a path as a URI path: every byte but the unreserved ones and "/".
std::string Encoded(const std::string& path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool WriteWhole(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Into one trash: the record is made first, under a name no other entry has (O_EXCL), then the
// file renamed beside its fellows, so that a kill leaves at worst a record without a file.
bool TrashInto(const std::string& trash, const std::string& absolute, const std::string& shown,
               TrashedFile* record) {
  char date[32];
  std::time_t now = std::time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  std::string text = "[Trash Info]\nPath=" + Encoded(shown) + "\nDeletionDate=" + date + "\n";
  std::string name = BaseName(absolute);
  std::string stem = name, extension;
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) {
    stem = name.substr(0, dot);
    extension = name.substr(dot);
  }
  for (int n = 1; n < 10000; ++n) {
    std::string entry = n == 1 ? name : stem + "." + std::to_string(n) + extension;
    std::string info = trash + "/info/" + entry + ".trashinfo";
    std::string file = trash + "/files/" + entry;
    int fd = open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return FailWithErrno(errno);
    }
    bool written = WriteWhole(fd, text) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && written) {
      written = false;
      error = errno;
    }
    if (!written) {
      unlink(info.c_str());
      return FailWithErrno(error);
    }
    if (MoveFileEx(absolute.c_str(), file.c_str(), 0)) {
      if (record != nullptr) *record = TrashedFile{absolute, file, info};
      return TRUE;
    }
    error = static_cast<int>(GetLastError());
    unlink(info.c_str());
    if (error != ERROR_ALREADY_EXISTS) {
      SetLastError(static_cast<DWORD>(error));
      return FALSE;
    }
  }
  SetLastError(ERROR_ALREADY_EXISTS);
  return FALSE;
}

}  // namespace

BOOL MoveToTrash(LPCSTR path, TrashedFile* record) {
  std::string absolute;
  struct stat st;
  if (path == nullptr || path[0] == '\0') return FailWithErrno(ENOENT);
  if (!AbsolutePath(path, &absolute) || lstat(absolute.c_str(), &st) != 0)
    return FailWithErrno(errno);
  const dev_t device = st.st_dev;
  std::string home = HomeTrash();
  if (!home.empty()) {
    std::string base = Parent(home);
    struct stat homeSt;
    if (EnsureFolders(base) && stat(base.c_str(), &homeSt) == 0 && homeSt.st_dev == device &&
        UsableTrash(home, device))
      return TrashInto(home, absolute, absolute, record);
  }
  // Another file system: its own trash, with the path relative to its top.
  std::string top = TopDirectory(Parent(absolute), device);
  std::string relative = absolute.substr(top == "/" ? 1 : top.size() + 1);
  std::string uid = std::to_string(static_cast<unsigned long>(geteuid()));
  struct stat shared;
  std::string admin = Joined(top, ".Trash");
  if (lstat(admin.c_str(), &shared) == 0 && S_ISDIR(shared.st_mode) &&
      (shared.st_mode & S_ISVTX) != 0 && UsableTrash(admin + "/" + uid, device))
    return TrashInto(admin + "/" + uid, absolute, relative, record);
  std::string own = Joined(top, ".Trash-" + uid);
  if (UsableTrash(own, device)) return TrashInto(own, absolute, relative, record);
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

BOOL RestoreFromTrash(const TrashedFile& record) {
  struct stat st;
  if (lstat(record.file.c_str(), &st) != 0) return FailWithErrno(ENOENT);
  if (!MoveFileEx(record.file.c_str(), record.original.c_str(), 0)) return FALSE;
  unlink(record.info.c_str());
  return TRUE;
}
#endif
