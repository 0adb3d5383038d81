// The POSIX form of the file writer.
#ifndef _WIN32
#include "platform/kernel/file_replacement.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/kernel/kernel.h"

namespace {

DWORD ErrorFromErrno(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ERROR_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return ERROR_ACCESS_DENIED;
    case ENOENT:
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_WRITE_FAULT;
  }
}

bool Fail(int error) {
  SetLastError(ErrorFromErrno(error));
  return false;
}

// Writes every byte from offset on; errno says why not.
bool WriteAll(int fd, const std::string& text, bool positioned) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t written =
        positioned ? pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done))
                   : write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

// Whether the file holds exactly text (read back after it was flushed).
bool HoldsText(int fd, const std::string& text) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_size != static_cast<off_t>(text.size())) return false;
  char block[16384];
  size_t done = 0;
  while (done < text.size()) {
    size_t want = text.size() - done < sizeof block ? text.size() - done : sizeof block;
    ssize_t got = pread(fd, block, want, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || std::memcmp(block, text.data() + done, static_cast<size_t>(got)) != 0)
      return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
}

// A read-only file is refused, as opening it for writing would be; a rename would replace it
// regardless. For the file's owner the owner's write bit is the read-only mark (which also holds
// for root, who may write anything).
bool MayWrite(const std::string& path, const struct stat& st) {
  return st.st_uid == geteuid() ? (st.st_mode & S_IWUSR) != 0 : access(path.c_str(), W_OK) == 0;
}

enum class Route { kDone, kFailed, kClosed };

// The rename route: a new file beside the target, with the old one's owner and permissions (or
// those of a newly created file), flushed and renamed over it. kClosed when the route cannot be
// taken without changing the file, and nothing has been touched.
Route ReplaceByRename(const std::string& target, const struct stat* old, const std::string& text,
                      int& error) {
  std::string directory = DirectoryOf(target);
  size_t slash = target.rfind('/');
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temporary = directory + "/." + base + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return Route::kClosed;
  auto giveUp = [&](Route route) {
    error = errno;
    close(fd);
    unlink(temporary.c_str());
    return route;
  };
  mode_t mode;
  if (old != nullptr) {
    struct stat made {};
    if (fstat(fd, &made) != 0) return giveUp(Route::kFailed);
    if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
        fchown(fd, old->st_uid, old->st_gid) != 0)
      return giveUp(Route::kClosed);
    mode = old->st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(fd, mode) != 0) return giveUp(Route::kClosed);
  if (!WriteAll(fd, text, false) || fsync(fd) != 0) return giveUp(Route::kFailed);
  if (close(fd) != 0) {
    error = errno;
    unlink(temporary.c_str());
    return Route::kFailed;
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    unlink(temporary.c_str());
    return Route::kClosed;
  }
  // Make the rename itself durable.
  int directoryFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directoryFd >= 0) {
    fsync(directoryFd);
    close(directoryFd);
  }
  return Route::kDone;
}

// Writes the file where it is. A regular file is flushed and read back where it may be read; a
// device only takes the bytes (fsync fails on some, such as /dev/null, that still took them all).
bool WriteInPlace(const std::string& target, bool regular, const std::string& text) {
  bool readable = true;
  int fd = open(target.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0 && (errno == EACCES || errno == EISDIR)) {
    readable = false;
    fd = open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  }
  if (fd < 0) return Fail(errno);
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    int error = errno;
    close(fd);
    return Fail(error);
  }
  regular = regular || S_ISREG(st.st_mode);
  bool ok = regular ? WriteAll(fd, text, true) &&
                          ftruncate(fd, static_cast<off_t>(text.size())) == 0 && fsync(fd) == 0
                    : WriteAll(fd, text, false);
  int error = errno;
  if (ok && regular && readable && !HoldsText(fd, text)) {
    ok = false;
    error = EIO;
  }
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  return ok ? true : Fail(error);
}

}  // namespace

bool FileReplacement::Commit() {
  if (failed_) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  if (path_.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Replace what a link points to, keeping the link.
  std::string target = path_;
  struct stat st {};
  if (lstat(path_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path_.c_str(), resolved) != nullptr) target = resolved;
  }
  bool exists = stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return Fail(errno);
  if (exists && S_ISDIR(st.st_mode)) return Fail(EISDIR);
  if (exists && !S_ISREG(st.st_mode)) return WriteInPlace(target, false, text_);
  if (exists && !MayWrite(target, st)) return Fail(EACCES);
  // A rename would part a hard-linked file from its other names.
  if (!exists || st.st_nlink <= 1) {
    int error = 0;
    Route route = ReplaceByRename(target, exists ? &st : nullptr, text_, error);
    if (route == Route::kDone) return true;
    if (route == Route::kFailed) return Fail(error);
  }
  return WriteInPlace(target, true, text_);
}
#endif
