// Changing the entries of the list after file operations: the entries chosen for one, a path
// rewritten after a move, entries taken out after a delete or because their files are gone, and
// the list as it was before, for an undo.
#pragma once

#include <cstdint>
#include <vector>

#include "list/picture_list.h"

enum class EntryChoice {
  kCurrent,   // the entry on show
  kFiltered,  // every entry passing the tag filter
  kTagged,    // every entry with one tag set
};

// The indexes chosen, ascending; tag (0 to 3) for kTagged.
std::vector<int> ChooseEntries(EntryChoice choice, int tag);

// Gives the entry a new path, its tags kept; sets dirty. False (nothing changed) for a path a
// list cannot hold or without room in the pool.
bool SetEntryPath(int index, const char* path);

// Takes the entries at the given indexes out, with their comments; current stays on its entry,
// or goes to the next one left. Sets dirty when any was taken.
void RemoveEntries(const std::vector<int>& indexes);

// Takes out the entries whose files are gone; their number.
int RemoveMissingEntries(void);

// The list's arrays as they were, for an undo: valid while the same list is loaded (not replaced
// or grown since), as the texts stay in its pool.
struct ListSnapshot {
  std::vector<ListEntry> entries;
  std::vector<char*> comments;
  int32_t count = 0;
  int32_t current = 0;
  bool dirty = false;
  uint32_t generation = 0;
};
ListSnapshot TakeListSnapshot(void);
// False when the list was replaced since; the list is then left as it is.
bool RestoreListSnapshot(const ListSnapshot& snapshot);

// Appends what a search of directory for pattern finds (as New List searches) to the list,
// leaving out the paths it already holds (a relative path as the same one from the current
// directory); the number of entries added, -1 without a list.
int AddSearchToList(const char* directory, const char* pattern);
