/*
 * Opens a path for reading only if it is a regular file, and reports the outcome through errno.
 * The POSIX branch checks the descriptor it has already opened, so the file tested is the file
 * read.
 */
#include "platform/kernel/regular_file.h"

#include <cerrno>
#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

std::FILE* OpenRegularFile(const char* path) {
  if (path == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
#ifdef _WIN32
  struct _stat64 info;
  if (_stat64(path, &info) != 0) return nullptr;
  if (!(info.st_mode & _S_IFREG)) {
    errno = EINVAL;
    return nullptr;
  }
  return std::fopen(path, "rb");
#else
  // Opened without waiting, so that a FIFO cannot block, then checked and made blocking.
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    // Set after close, which may change errno itself. Callers take ENOENT or ENOTDIR to mean a
    // missing file, so a refused one must show neither.
    errno = EINVAL;
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) close(fd);
  return file;
#endif
}
