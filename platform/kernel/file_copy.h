// Copying a file so that the copy is complete on the disk before anyone sees it done. A POSIX and
// a Win32 form (CopyFile, then FlushFileBuffers on the new file).
#pragma once

#include "platform/win32.h"

// Copies the bytes and the modification time of the regular file from to the new file to, which
// must not exist yet (ERROR_ALREADY_EXISTS), and flushes it to the disk. A failure removes what
// was written and leaves the reason in GetLastError (ERROR_DISK_FULL for a full disk).
BOOL CopyFileFlushed(LPCSTR from, LPCSTR to);

// The size of the file itself (a link is not followed); false when it cannot be read.
bool FileSizeOf(LPCSTR path, unsigned long long* size);
