// The Win32 error code for an errno value, for the POSIX forms of the file functions.
#pragma once
#ifndef _WIN32

#include <cerrno>

#include "platform/kernel/kernel.h"

inline DWORD Win32ErrorFromErrno(int error) {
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
    case EBUSY:  // held by another: what Windows says of a file open elsewhere
      return ERROR_SHARING_VIOLATION;
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EEXIST:
    case ENOTEMPTY:
      return ERROR_ALREADY_EXISTS;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_WRITE_FAULT;
  }
}

inline BOOL FailWithErrno(int error) {
  SetLastError(Win32ErrorFromErrno(error));
  return FALSE;
}

#endif
