// Building a list by searching a directory for a file pattern.
#pragma once

#include "list/picture_list.h"

// Replaces the current list with one entry ("+" and three blanks, then the path) per matching
// file; none when nothing was found or memory ran out. Sets dirty in every case that searched.
ListEntry* CreateList(const char* directory, const char* pattern);

// Adds the matching files of directory, then (when recurseSubdirs is set) those of each
// subdirectory, depth first, to the blocks' entries from slot count on, growing them as needed.
void SearchDirectory(ListBlocks* blocks, const char* directory, const char* pattern);
