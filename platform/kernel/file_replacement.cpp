// The POSIX form of the file writer.
#ifndef _WIN32
#include "platform/kernel/file_replacement.h"
#include "platform/kernel/file_replacement_internal.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/kernel/kernel.h"
#include "platform/kernel/posix_error.h"
#include "platform/kernel/profile_file.h"

namespace {

// A save's ENOENT comes from creating a file, so it is the folder that is missing.
bool Fail(int error) {
  SetLastError(error == ENOENT ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(error));
  return false;
}

// Closes the descriptor it holds when it goes.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// Writes every byte at offset 0 on; errno says why not.
bool WriteAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t written = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

// Writes every byte where the descriptor stands (a device has no offsets).
bool WriteStream(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

// The first size bytes of the file; errno says why not.
bool ReadAll(int fd, size_t size, std::string& text) {
  try {
    text.resize(size);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
  size_t done = 0;
  while (done < size) {
    ssize_t got = pread(fd, text.data() + done, size - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) errno = EIO;  // shorter than its size said: changed under us
      return false;
    }
    done += static_cast<size_t>(got);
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

std::string BaseOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SyncDirectory(const std::string& directory) {
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// A read-only file is refused, as opening it for writing would be; a rename would replace it
// regardless. For the file's owner the owner's write bit is the read-only mark (which also holds
// for root, who may write anything).
bool MayWrite(const std::string& path, const struct stat& st) {
  return st.st_uid == geteuid() ? (st.st_mode & S_IWUSR) != 0 : access(path.c_str(), W_OK) == 0;
}

// A scratch file of this save, made anew and locked for as long as it is open. One that a killed
// save left is removed first; one that a running save holds locked is left alone (EBUSY).
int OpenScratch(const std::string& path) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // Without the lock the file only looks left behind to another save of the same file.
      flock(fd, LOCK_EX | LOCK_NB);
      return fd;
    }
    if (errno != EEXIST) return -1;
    Descriptor left(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (left.fd < 0) return -1;
    if (flock(left.fd, LOCK_EX | LOCK_NB) != 0) {
      errno = EBUSY;
      return -1;
    }
    if (unlink(path.c_str()) != 0) return -1;
  }
  errno = EBUSY;
  return -1;
}

// Whether path still names the file open as fd (no other save replaced it meanwhile).
bool StillNames(int fd, const std::string& path) {
  struct stat open {
  }, named{};
  return fstat(fd, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

// Removes the scratch file unless path is known to name another file now.
void RemoveScratch(int fd, const std::string& path) {
  struct stat open {
  }, named{};
  bool other = fstat(fd, &open) == 0 && lstat(path.c_str(), &named) == 0 &&
               (open.st_dev != named.st_dev || open.st_ino != named.st_ino);
  if (!other) unlink(path.c_str());
}

// Removes a scratch file that a killed save left (no running save holds it).
void RemoveLeftScratch(const std::string& path) {
  Descriptor left(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (left.fd >= 0 && flock(left.fd, LOCK_EX | LOCK_NB) == 0) RemoveScratch(left.fd, path);
}

enum class Route { kDone, kFailed, kClosed };

// The rename route: a new file beside the target, with the old one's owner and permissions (or
// those of a newly created file), flushed and renamed over it. kClosed when the route cannot be
// taken without changing the file, and nothing has been touched.
Route ReplaceByRename(const std::string& target, const struct stat* old, const std::string& text,
                      int& error) {
  std::string directory = DirectoryOf(target);
  std::string scratch = directory + "/." + BaseOf(target) + ".tvsave";
  Descriptor file(OpenScratch(scratch));
  if (file.fd < 0) {
    error = errno;
    return errno == EBUSY ? Route::kFailed : Route::kClosed;
  }
  auto giveUp = [&](Route route) {
    error = errno;
    RemoveScratch(file.fd, scratch);
    return route;
  };
  mode_t mode;
  if (old != nullptr) {
    struct stat made {};
    if (fstat(file.fd, &made) != 0) return giveUp(Route::kFailed);
    if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
        fchown(file.fd, old->st_uid, old->st_gid) != 0)
      return giveUp(Route::kClosed);
    mode = old->st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(file.fd, mode) != 0) return giveUp(Route::kClosed);
  if (!WriteAll(file.fd, text.data(), text.size()) || fsync(file.fd) != 0)
    return giveUp(Route::kFailed);
  if (!StillNames(file.fd, scratch)) {
    RemoveScratch(file.fd, scratch);  // unless another save's file took its name
    error = EBUSY;
    return Route::kFailed;
  }
  if (rename(scratch.c_str(), target.c_str()) != 0) return giveUp(Route::kClosed);
  // Make the rename itself durable.
  SyncDirectory(directory);
  return Route::kDone;
}

// The places for the copy of the old text, best first: beside the file, the settings folder, the
// temporary folder. The names outside the file's folder carry its inode, so that two files of the
// same name elsewhere do not share one.
std::string CopyPlace(const std::string& target, const struct stat& st, int place) {
  std::string base = BaseOf(target);
  std::string elsewhere =
      base + "." + std::to_string(static_cast<unsigned long long>(st.st_ino)) + ".tvold";
  if (place == 0) return DirectoryOf(target) + "/." + base + ".tvold";
  if (place == 1) return ProfilePath(elsewhere.c_str());
  const char* temporary = std::getenv("TMPDIR");
  std::string folder = temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
  return folder + "/" + elsewhere;
}

constexpr int kCopyPlaces = 3;

// The names of the copies of the file's old text, in every place, made before anything changes:
// a killed save may have left one where the next save would not look first.
void LeftCopies(const std::string& target, const struct stat& st, std::string* copies) {
  for (int place = 0; place < kCopyPlaces; ++place) copies[place] = CopyPlace(target, st, place);
}

// Writes old to the first place that takes it, flushed; fd and path of the copy, or -1.
int KeepCopy(const std::string& target, const struct stat& st, const std::string& old,
             std::string& path) {
  int error = EACCES;
  for (int place = 0; place < kCopyPlaces; ++place) {
    path = CopyPlace(target, st, place);
    if (path.empty()) continue;
    int fd = OpenScratch(path);
    if (fd < 0) {
      error = errno;
      continue;
    }
    if (WriteAll(fd, old.data(), old.size()) && fsync(fd) == 0) {
      SyncDirectory(DirectoryOf(path));
      return fd;
    }
    error = errno;
    RemoveScratch(fd, path);
    close(fd);
  }
  errno = error;
  return -1;
}

// Reserves room for size bytes without changing what the file holds: the blocks past its end are
// allocated and its length is left as it is. Where the file system cannot do that, the length is
// extended with zeros past the old bytes (which the copy and the put-back cover).
bool Reserve(int fd, off_t oldSize, size_t size) {
  if (static_cast<off_t>(size) <= oldSize) return true;
#ifdef FALLOC_FL_KEEP_SIZE
  if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return true;
  if (errno != EOPNOTSUPP && errno != ENOSYS) return false;
#endif
  int result = posix_fallocate(fd, oldSize, static_cast<off_t>(size) - oldSize);
  if (result == 0) return true;
  ftruncate(fd, oldSize);
  errno = result;
  return false;
}

// Puts the old bytes back; true when the file holds exactly them again.
bool PutBack(int fd, const std::string& old) {
  return WriteAll(fd, old.data(), old.size()) &&
         ftruncate(fd, static_cast<off_t>(old.size())) == 0 && fsync(fd) == 0 && HoldsText(fd, old);
}

// Writes a regular file where it is, keeping its old bytes until the new ones are on the disk.
bool WriteInPlace(const std::string& target, const std::string& text) {
  // Without reading the old bytes there is nothing to put back: such a file is not written.
  Descriptor file(open(target.c_str(), O_RDWR | O_CLOEXEC));
  if (file.fd < 0) return Fail(errno);
  struct stat st {};
  if (fstat(file.fd, &st) != 0) return Fail(errno);
  if (!S_ISREG(st.st_mode)) return Fail(EACCES);
  std::string old;
  if (!ReadAll(file.fd, static_cast<size_t>(st.st_size), old)) return Fail(errno);
  std::string left[kCopyPlaces];
  LeftCopies(target, st, left);
  std::string copyPath;
  Descriptor copy;
  if (!old.empty()) {
    copy.fd = KeepCopy(target, st, old, copyPath);
    if (copy.fd < 0) return Fail(errno);
  }
  auto dropCopy = [&] {
    if (copy.fd >= 0) RemoveScratch(copy.fd, copyPath);
  };
  if (!Reserve(file.fd, st.st_size, text.size())) {
    int error = errno;
    dropCopy();
    return Fail(error);
  }
  bool ok =
      WriteAll(file.fd, text.data(), text.size()) &&
      (text.size() >= old.size() || ftruncate(file.fd, static_cast<off_t>(text.size())) == 0) &&
      fsync(file.fd) == 0;
  int error = errno;
  if (ok && !HoldsText(file.fd, text)) {
    ok = false;
    error = EIO;
  }
  if (ok) {
    dropCopy();
    for (const std::string& other : left)
      if (other != copyPath) RemoveLeftScratch(other);
    return true;
  }
  if (PutBack(file.fd, old)) {
    dropCopy();
  } else if (copy.fd >= 0) {
    KeepCopyName(copyPath);
  }
  return Fail(error);
}

// A device only takes the bytes (fsync fails on some, such as /dev/null, that still took them).
bool WriteDevice(const std::string& target, const std::string& text) {
  Descriptor device(open(target.c_str(), O_WRONLY | O_CLOEXEC));
  if (device.fd < 0) return Fail(errno);
  if (!WriteStream(device.fd, text)) return Fail(errno);
  return true;
}

}  // namespace

bool ReplaceWholeFile(const std::string& path, const std::string& text) {
  // Replace what a link points to, keeping the link.
  std::string target = path;
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr) target = resolved;
  }
  bool exists = stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return Fail(errno);
  if (exists && S_ISDIR(st.st_mode)) return Fail(EISDIR);
  if (exists && !S_ISREG(st.st_mode)) return WriteDevice(target, text);
  if (exists && !MayWrite(target, st)) {
    SetLastError(ERROR_FILE_READ_ONLY);
    return false;
  }
  // A rename would part a hard-linked file from its other names.
  if (!exists || st.st_nlink <= 1) {
    std::string left[kCopyPlaces];
    if (exists) LeftCopies(target, st, left);
    int error = 0;
    Route route = ReplaceByRename(target, exists ? &st : nullptr, text, error);
    if (route == Route::kDone) {
      for (const std::string& copy : left) RemoveLeftScratch(copy);
      return true;
    }
    if (route == Route::kFailed) return Fail(error);
    if (!exists) return Fail(error);  // no folder to make it in, nothing to write in place
  }
  return WriteInPlace(target, text);
}

#endif
