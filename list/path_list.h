// A list made of given files and folders (dropped on the window): one entry per file, tag V set,
// and each folder searched as a directory search searches it.
#pragma once

#include "list/picture_list.h"

#include <string>
#include <vector>

struct ListPath {
  std::string path;
  bool folder;  // searched for the pattern (and, with recurseSubdirs, in its subfolders)
};

struct PathListOutcome {
  int skipped = 0;  // files a list cannot hold: too long, "|" or a line break
  int left = 0;     // files left out for want of memory
  bool searchFilled =
      false;  // memory ran out in a folder's search (what it found past that is left)
};

// Replaces the current list with one entry ("+" and three blanks, then the path) per file that
// a list can hold (at most kPathMax characters, no "|" or line break) and the files that each
// folder's search finds, in the order given. Sets dirty; none, and no list, when nothing could
// be taken or memory ran out. outcome, when given, says what was left out.
ListEntry* CreateListFromPaths(const std::vector<ListPath>& paths, const char* pattern,
                               PathListOutcome* outcome);
