// Export of the list as a text or batch file: a prefix and a suffix around each path.
#pragma once

#include "list/picture_list.h"

// filterMode 0: every entry; 1: entries that pass the tag filter; 2: entries that fail it.
// A prefix of exactly "*" writes each entry's four tag characters instead. 1 when the whole file
// was written and replaced any old one, 0 otherwise (the old file then stays as it was).
int ExportList(const char* path, ListEntry* entries, int header, int filterMode, const char* prefix,
               const char* suffix);
