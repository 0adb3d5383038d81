// Sorting the picture list by a key: the tags and comment of each entry move with it and the entry
// on show stays the one on show.
#pragma once

#include "list/picture_list.h"

enum SortKey {
  kSortName,           // the file name, letters without regard to case
  kSortNaturalName,    // the file name, runs of digits by their value (2 before 10)
  kSortFolderAndName,  // the whole path, folders first, each part in natural order
  kSortDate,           // the file's last write time, oldest first
  kSortSize,           // the file's size, smallest first
  kSortType,           // the extension, then the name in natural order
};

// Negative, zero or positive as a sorts before, with or after b: letters without regard to case,
// runs of digits by their value, and on equal values the shorter run (fewer leading zeros) first.
int CompareNatural(const char* a, const char* b);

// Sorts list by key, stably (entries equal under the key keep their order); reverse turns the
// order round. Under Date and Size, entries whose file cannot be found go last either way.
// current follows its entry and the list is marked changed. False, and the list as it was, when
// there is no list or memory cannot be had.
bool SortList(PictureList* list, SortKey key, bool reverse);
