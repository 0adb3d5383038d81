// GetFileAttributes, MoveFileEx, MoveFile and DeleteFile over the POSIX calls.
#ifndef _WIN32
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/kernel/kernel.h"
#include "platform/kernel/posix_error.h"

namespace {

// rename without replacing: renameat2's RENAME_NOREPLACE where the file system has it, else a
// hard link and the old name's removal (atomic too), else a look before the rename.
int RenameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  // These three errors mean the kernel or file system lacks the flag, so the next way is tried;
  // EEXIST or any other is the real answer.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
  struct stat st;
  if (lstat(from, &st) != 0) return -1;
  // A folder can't be hard-linked, so it goes straight to the look below.
  if (!S_ISDIR(st.st_mode) && link(from, to) == 0) {
    if (unlink(from) == 0) return 0;
    // The old name stayed, so the new link is taken back; errno is kept first because that unlink
    // may overwrite it.
    int error = errno;
    unlink(to);
    errno = error;
    return -1;
  }
  if (errno == EEXIST || errno == EXDEV) return -1;
  if (lstat(to, &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return rename(from, to);
}

}  // namespace

DWORD GetFileAttributes(LPCSTR path) {
  struct stat st;
  if (path == nullptr || lstat(path, &st) != 0) {
    // With a null path no call has set errno, so ENOENT stands in.
    FailWithErrno(path == nullptr ? ENOENT : errno);
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (S_ISLNK(st.st_mode)) attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
  if ((st.st_mode & 0222) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
  const char* name = std::strrchr(path, '/');
  name = name != nullptr ? name + 1 : path;
  // ".profile" and "..." are hidden, "." and ".." are not; after a trailing slash the name is
  // empty and the test stops at its first character.
  if (name[0] == '.' && name[1] != '\0' && !(name[1] == '.' && name[2] == '\0'))
    attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL MoveFileEx(LPCSTR existing, LPCSTR newName, DWORD flags) {
  // A flag besides the replace bit refuses the call: 3 leaves 2 after the mask.
  if (existing == nullptr || newName == nullptr ||
      (flags & ~static_cast<DWORD>(MOVEFILE_REPLACE_EXISTING)) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int result = (flags & MOVEFILE_REPLACE_EXISTING) != 0 ? rename(existing, newName)
                                                        : RenameNoReplace(existing, newName);
  return result == 0 ? TRUE : FailWithErrno(errno);
}

BOOL MoveFile(LPCSTR existing, LPCSTR newName) {
  return MoveFileEx(existing, newName, 0);
}

BOOL DeleteFile(LPCSTR path) {
  struct stat st;
  if (path == nullptr || lstat(path, &st) != 0)
    return FailWithErrno(path == nullptr ? ENOENT : errno);
  // unlink asks for write permission on the folder, not on the file, so mode 0444 must be refused
  // here. A link skips the mode test, since only the link itself is removed.
  if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && (st.st_mode & 0222) == 0)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return unlink(path) == 0 ? TRUE : FailWithErrno(errno);
}
#endif
