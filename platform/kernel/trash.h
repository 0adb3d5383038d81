// The system's trash: files sent there can be brought back. POSIX: the freedesktop.org trash
// (the home trash, or the trash at the top of the file system the file lies on); Win32: the
// Recycle Bin (SHFileOperation with FOF_ALLOWUNDO).
#pragma once

#include <string>

#include "platform/win32.h"

// Where a trashed file went, for its return.
struct TrashedFile {
  std::string original;  // the path it had
  std::string file;      // the file in the trash (POSIX: TRASH/files/NAME)
  std::string info;      // its record (POSIX: TRASH/info/NAME.trashinfo)
};

// Moves the file into the trash of its own file system, never copying it across and never
// removing it for good. ERROR_NOT_SUPPORTED when no trash can take it; the file is then where it
// was. record, when given, receives where it went.
BOOL MoveToTrash(LPCSTR path, TrashedFile* record);

// Puts a trashed file back at its original path and drops its record. Refused while something
// else holds that path (ERROR_ALREADY_EXISTS) or the file is no longer in the trash
// (ERROR_FILE_NOT_FOUND); ERROR_NOT_SUPPORTED where the system offers no way back.
BOOL RestoreFromTrash(const TrashedFile& record);
