// What a user is told when a list, an export or the settings could not be written.
#pragma once

#include <cstddef>

// "WHAT failed: REASON." for the save of path that just failed, from GetLastError (the disk is
// full, the file is read-only, the folder may not be written, ...), and where the old text was
// kept when the file could not be put back as it was. Called right after the failed save.
void DescribeSaveFailure(const char* what, const char* path, char* text, size_t size);
