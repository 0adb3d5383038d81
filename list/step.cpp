/*
 * Walks the picture list one index at a time until an entry passes the filter. InList guards both
 * the search and the move of current, so an empty slot ends the walk just as the list's bounds do.
 */
#include "list/step.h"

static bool InList(const PictureList* list, int index) {
  return list->entries != nullptr && index >= 0 && index < list->count &&
         list->entries[index] != nullptr;
}

int FindPassingEntry(const PictureList* list, int from, int direction) {
  if (direction != 1 && direction != -1) return -1;
  for (int i = from; InList(list, i); i += direction) {
    if (EntryPassesFilter(&list->entries[i]) != 0) return i;
  }
  return -1;
}

StepTarget FindStep(const PictureList* list, int step) {
  StepTarget target{-1, 0, 0};
  if (list->entries == nullptr) return target;
  int direction = step < 0 ? -1 : 1;
  int from = list->current + step;
  target.index = FindPassingEntry(list, from, direction);
  if (target.index < 0) {
    // A step of 0 searches forward, so finding nothing counts as the end.
    if (direction < 0)
      target.reachedStart = 1;
    else
      target.reachedEnd = 1;
  }
  return target;
}

bool SetCurrentEntry(PictureList* list, int index) {
  if (!InList(list, index)) return false;
  list->current = index;
  return true;
}
