/*
 * Reorders a picture list in place by a chosen key. SortList gathers each entry with its comment
 * and, for dates and sizes, its file data into a temporary array, sorts that with CompareByKey and
 * writes the pointers back, so comments stay with their entries and the current index follows the
 * picture on show. The texts themselves do not move. Comparisons give a negative, zero or positive
 * number, and names compare without regard to case.
 */
#include "list/sort.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

// tolower is undefined for negative values other than EOF, which a signed char above 127 would
// give, hence the cast.
int Fold(char c) {
  return std::tolower(static_cast<unsigned char>(c));
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// The NUL takes part in the comparison, so a shorter text comes before a longer one that starts
// the same, and neither is read past its end.
int CompareFolded(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int d = Fold(*a) - Fold(*b);
    if (d != 0 || *a == '\0') return d;
  }
}

// A colon also ends the folder part, so "C:a.bmp" gives "a.bmp".
const char* FileName(const char* path) {
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p)
    if (IsSeparator(*p) || *p == ':') name = p + 1;
  return name;
}

// The extension without its dot, or "" when the name has none.
const char* Extension(const char* path) {
  // The dot is looked for in the name alone; one in a folder, as in "my.pics/photo", does not
  // count.
  const char* name = FileName(path);
  const char* dot = std::strrchr(name, '.');
  return dot != nullptr ? dot + 1 : "";
}

// Natural order of [a, aEnd) and [b, bEnd).
int CompareNaturalRange(const char* a, const char* aEnd, const char* b, const char* bEnd) {
  int zeros = 0;  // the first difference in leading zeros between equal numbers
  while (a != aEnd && b != bEnd) {
    if (IsDigit(*a) && IsDigit(*b)) {
      const char* za = a;
      const char* zb = b;
      while (a != aEnd && *a == '0') ++a;
      while (b != bEnd && *b == '0') ++b;
      const char* da = a;
      const char* db = b;
      while (a != aEnd && IsDigit(*a)) ++a;
      while (b != bEnd && IsDigit(*b)) ++b;
      // Without leading zeros the longer run of digits is the larger number, so "img9" comes
      // before "img10". Nothing is converted, so numbers of any length work.
      if (a - da != b - db) return (a - da) < (b - db) ? -1 : 1;
      int d = std::strncmp(da, db, static_cast<size_t>(a - da));
      if (d != 0) return d;
      // Remembered but used only when all else is equal: "a1" comes before "a01", yet "a01b1"
      // comes before "a1b2" because 1 is less than 2.
      if (zeros == 0 && (da - za) != (db - zb)) zeros = (da - za) < (db - zb) ? -1 : 1;
      continue;
    }
    int d = Fold(*a) - Fold(*b);
    if (d != 0) return d;
    ++a, ++b;
  }
  if (a != aEnd || b != bEnd) return a != aEnd ? 1 : -1;
  return zeros;
}

// Natural order over whole paths, with a separator before any other character, so that a folder's
// files come together before a longer folder name that starts the same.
int ComparePaths(const char* a, const char* b) {
  while (*a != '\0' && *b != '\0') {
    bool sa = IsSeparator(*a), sb = IsSeparator(*b);
    // Parts are compared whole below, so this decides only where one path has a separator and the
    // other does not, as with "/x" before "x".
    if (sa != sb) return sa ? -1 : 1;
    if (sa) {
      ++a, ++b;
      continue;
    }
    // Cutting at separators keeps "a/y" before "a b/x"; by plain characters the blank would sort
    // before the slash.
    const char* ea = a;
    const char* eb = b;
    while (*ea != '\0' && !IsSeparator(*ea)) ++ea;
    while (*eb != '\0' && !IsSeparator(*eb)) ++eb;
    int d = CompareNaturalRange(a, ea, b, eb);
    if (d != 0) return d;
    a = ea, b = eb;
  }
  // The path that ended first comes first; both ended gives 0.
  return (*a != '\0') - (*b != '\0');
}

// The path points into the entry's text, so the item owns nothing.
struct SortItem {
  ListEntry entry;
  char* comment;
  const char* path;
  bool found;      // Date and Size: the file's data could be read
  uint64_t value;  // Date: the write time; Size: the size in bytes
};

// Takes the data from the directory search, without opening the file. On failure value stays as
// the caller set it.
void ReadFileData(SortItem* item, SortKey key) {
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile(item->path, &data);
  item->found = find != INVALID_HANDLE_VALUE;
  if (!item->found) return;
  FindClose(find);
  if (key == kSortDate)
    item->value = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                  data.ftLastWriteTime.dwLowDateTime;
  else
    item->value = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

int CompareByKey(const SortItem& a, const SortItem& b, SortKey key) {
  switch (key) {
    case kSortName:
      return CompareFolded(FileName(a.path), FileName(b.path));
    case kSortNaturalName:
      return CompareNatural(FileName(a.path), FileName(b.path));
    case kSortFolderAndName:
      return ComparePaths(a.path, b.path);
    case kSortDate:
    case kSortSize:
      // Compared rather than subtracted, as a 64-bit difference may not fit an int. Equal values
      // fall back to the natural name order.
      if (a.value != b.value) return a.value < b.value ? -1 : 1;
      return CompareNatural(FileName(a.path), FileName(b.path));
    case kSortType: {
      int d = CompareFolded(Extension(a.path), Extension(b.path));
      return d != 0 ? d : CompareNatural(FileName(a.path), FileName(b.path));
    }
  }
  return 0;
}

}  // namespace

int CompareNatural(const char* a, const char* b) {
  return CompareNaturalRange(a, a + std::strlen(a), b, b + std::strlen(b));
}

bool SortList(PictureList* list, SortKey key, bool reverse) {
  if (list == nullptr || list->entries == nullptr) return false;
  std::vector<SortItem> items;
  // The only allocation made here comes before any change, so a false return leaves the list as it
  // was.
  try {
    items.resize(static_cast<size_t>(list->count));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // File data is read once per entry before the sort, so values cannot change between comparisons
  // and the disk is not asked again for each.
  for (int32_t i = 0; i < list->count; ++i) {
    SortItem& item = items[static_cast<size_t>(i)];
    item.entry = list->entries[i];
    item.comment = list->comments != nullptr ? list->comments[i] : nullptr;
    item.path = EntryPath(item.entry);
    item.found = true;
    item.value = 0;
    if (key == kSortDate || key == kSortSize) ReadFileData(&item, key);
  }
  // The entry pointer identifies the picture on show after the move; with current out of range
  // there is none to follow.
  ListEntry shown =
      list->current >= 0 && list->current < list->count ? list->entries[list->current] : nullptr;
  // Files whose data could not be read go last in both directions, because found is tested before
  // reverse applies. Reversing tests for d > 0 instead of turning the result round, so equal
  // entries keep their earlier order either way.
  std::stable_sort(items.begin(), items.end(),
                   [key, reverse](const SortItem& a, const SortItem& b) {
                     if (a.found != b.found) return a.found;
                     int d = CompareByKey(a, b, key);
                     return reverse ? d > 0 : d < 0;
                   });
  for (int32_t i = 0; i < list->count; ++i) {
    const SortItem& item = items[static_cast<size_t>(i)];
    list->entries[i] = item.entry;
    if (list->comments != nullptr) list->comments[i] = item.comment;
    if (item.entry == shown) list->current = i;
  }
  // Set even when the order came out the same.
  list->dirty = true;
  return true;
}
