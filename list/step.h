// The step rule of the picture list: from an index in a direction, the next entry that passes the
// tag filter; and the one place where the entry on show (current) is moved.
#pragma once

#include "list/picture_list.h"

// The first index from `from` on (from itself included), going by direction (+1 or -1), whose
// entry passes the tag filter; -1 when the list ends first (below 0, or at count, or at an empty
// slot). A from outside the list gives -1.
int FindPassingEntry(const PictureList* list, int from, int direction);

// What a step from the entry on show found.
struct StepTarget {
  int index;         // the entry to show, or -1
  int reachedStart;  // nonzero: the search went below the first entry
  int reachedEnd;    // nonzero: the search went past the last entry
};

// A step of step (-1, 0, 1) from current: 0 shows current itself when it passes the filter and
// otherwise searches forward from it, as First, Last and Jump do after placing current;
// 1 and -1 search from the entry after or before current. current is not changed.
StepTarget FindStep(const PictureList* list, int step);

// Makes index the entry on show; false, and current unchanged, when index is not in the list.
bool SetCurrentEntry(PictureList* list, int index);
