// The POSIX form of the flushed copy.
#ifndef _WIN32
#include "platform/kernel/file_copy.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/kernel/posix_error.h"

namespace {

// A write may take only part of the bytes, so this loops over the rest; on false, errno holds the
// reason.
bool WriteAll(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write of zero bytes sets no errno, so one is supplied for the caller.
      if (written == 0) errno = ENOSPC;
      return false;
    }
    bytes += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}

bool CopyBytes(int in, int out) {
  static thread_local char buffer[1 << 16];
  for (;;) {
    ssize_t got = read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!WriteAll(out, buffer, static_cast<size_t>(got))) return false;
  }
}

}  // namespace

BOOL CopyFileFlushed(LPCSTR from, LPCSTR to) {
  if (from == nullptr || to == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer.
  int in = open(from, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (in < 0) return FailWithErrno(errno == ELOOP ? EACCES : errno);
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    int error = errno;
    close(in);
    return FailWithErrno(S_ISREG(st.st_mode) ? error : EACCES);
  }
  // O_EXCL fails on an existing file here, before the unlink below could remove it. The owner can
  // always read and write the copy: 0444 becomes 0644, before the umask.
  int out = open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, (st.st_mode & 0777) | 0600);
  if (out < 0) {
    int error = errno;
    close(in);
    return FailWithErrno(error);
  }
  bool ok = CopyBytes(in, out);
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  // Set after the last write, which would change the modification time again, and before fsync, so
  // that the flush covers it.
  if (ok) ok = futimens(out, times) == 0 || errno == EPERM;  // the time is a kindness
  if (ok) ok = fsync(out) == 0;
  // Saved now, since close and unlink may overwrite errno.
  int error = errno;
  if (close(out) != 0 && ok) {
    ok = false;
    error = errno;
  }
  close(in);
  if (!ok) {
    unlink(to);
    return FailWithErrno(error);
  }
  return TRUE;
}

// On failure size is left unwritten and no last error is set.
bool FileSizeOf(LPCSTR path, unsigned long long* size) {
  struct stat st;
  if (path == nullptr || lstat(path, &st) != 0) return false;
  *size = static_cast<unsigned long long>(st.st_size);
  return true;
}
#endif
