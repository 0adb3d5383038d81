/*
 * Moves settings between the program's structures and a profile file through the Windows private
 * profile functions. Every read brings a fallback or is checked for an empty text, so a missing
 * file simply gives defaults. Options go through the shared globals, the window placement and the
 * recent lists through structures the caller owns, and the destination folders live in the file
 * alone. The multi-key writers go on after a failed key and report the failure at the end.
 */
#include "list/settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// A bare name without a folder: the profile functions then look in the Windows directory, not in
// the program's or the current folder.
const char* const kSettingsFile = "TAVIRO.INI";
const char* const kOptions = "OPTIONS";
const char* const kWindow = "WINDOW";
const char* const kRecent = "RECENT";

// The API returns an unsigned number; the cast brings negative values back, so a stored -5 reads
// as -5 and CW_USEDEFAULT passes through as a fallback unchanged.
int ReadInt(const char* section, const char* key, int fallback) {
  return static_cast<int>(GetPrivateProfileInt(section, key, fallback, kSettingsFile));
}

bool WriteFlag(const char* key, bool on) {
  return WritePrivateProfileString(kOptions, key, on ? "1" : "0", kSettingsFile) != FALSE;
}

// The longest int, -2147483648, takes 11 characters and the NUL, so 16 bytes hold any value.
bool WriteInt(const char* key, int value, const char* section = kWindow) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return WritePrivateProfileString(section, key, text, kSettingsFile) != FALSE;
}

}  // namespace

// These hold until ReadOptions runs and match its fallbacks for missing keys.
ViewOptions viewOptions = {0, 0, 1, 0};
StartOptions startOptions = {0};
SlideShowOptions slideShowOptions = {kSlideDelayDefault, 0};

void ReadOptions(void) {
  char key[16];
  for (int t = 0; t < kTagCount; ++t) {
    std::snprintf(key, sizeof key, "FILTER%d", t);
    // Kept as a full int, so any nonzero number switches the filter on; WriteOptions later stores
    // it as 1.
    listOptions.filterTags[t] = ReadInt(kOptions, key, 0);
  }
  // 8-bit fields: only the low 8 bits of the stored numbers count.
  listOptions.recurseSubdirs = static_cast<uint8_t>(ReadInt(kOptions, "SUBDIR", 1));
  // For example, a stored 256 has zero low bits and selects AND mode, while 257 selects OR mode.
  listOptions.orTags = static_cast<uint8_t>(ReadInt(kOptions, "ORTAGS", 1));
  viewOptions.fitToWindow = static_cast<uint8_t>(ReadInt(kOptions, "FITWINDOW", 0));
  viewOptions.checkerboard = static_cast<uint8_t>(ReadInt(kOptions, "CHECKERBOARD", 0));
  viewOptions.upright = static_cast<uint8_t>(ReadInt(kOptions, "UPRIGHT", 1));
  startOptions.openLastList = static_cast<uint8_t>(ReadInt(kOptions, "OPENLAST", 0));
  // Checked as an int before it is narrowed: 257 cut to 8 bits first would pass as 1, here it
  // gives 0.
  int zoomOnStep = ReadInt(kOptions, "ZOOMONSTEP", 0);
  viewOptions.zoomOnStep =
      static_cast<uint8_t>(zoomOnStep >= 0 && zoomOnStep <= 2 ? zoomOnStep : 0);
  // A delay out of range gives the default, not the nearest limit: 4000 becomes 5, not 3600.
  int delay = ReadInt(kOptions, "SLIDEDELAY", kSlideDelayDefault);
  slideShowOptions.delaySeconds =
      delay >= kSlideDelayMin && delay <= kSlideDelayMax ? delay : kSlideDelayDefault;
  slideShowOptions.repeat = static_cast<uint8_t>(ReadInt(kOptions, "SLIDEREPEAT", 0));
}

int WriteOptions(void) {
  char key[16];
  bool ok = true;
  for (int t = 0; t < kTagCount; ++t) {
    std::snprintf(key, sizeof key, "FILTER%d", t);
    // The write stands left of && so that it runs even when ok is already false; the other order
    // would skip all keys after the first failure.
    ok = WriteFlag(key, listOptions.filterTags[t] != 0) && ok;
  }
  ok = WriteFlag("SUBDIR", listOptions.recurseSubdirs != 0) && ok;
  ok = WriteFlag("ORTAGS", listOptions.orTags != 0) && ok;
  ok = WriteFlag("FITWINDOW", viewOptions.fitToWindow != 0) && ok;
  ok = WriteFlag("CHECKERBOARD", viewOptions.checkerboard != 0) && ok;
  ok = WriteFlag("UPRIGHT", viewOptions.upright != 0) && ok;
  ok = WriteFlag("OPENLAST", startOptions.openLastList != 0) && ok;
  char number[8];
  // An 8-bit field prints at most three digits, so 8 bytes are enough.
  std::snprintf(number, sizeof number, "%d", viewOptions.zoomOnStep);
  ok = WritePrivateProfileString(kOptions, "ZOOMONSTEP", number, kSettingsFile) != FALSE && ok;
  ok = WriteInt("SLIDEDELAY", slideShowOptions.delaySeconds, kOptions) && ok;
  ok = WriteFlag("SLIDEREPEAT", slideShowOptions.repeat != 0) && ok;
  return ok ? 1 : 0;
}

void ReadWindowPlacement(WindowPlacement* placement) {
  if (placement == nullptr) return;
  placement->left = ReadInt(kWindow, "X", CW_USEDEFAULT);
  placement->top = ReadInt(kWindow, "Y", CW_USEDEFAULT);
  placement->width = ReadInt(kWindow, "W", CW_USEDEFAULT);
  placement->height = ReadInt(kWindow, "H", CW_USEDEFAULT);
}

int WriteWindowPlacement(const WindowPlacement* placement) {
  if (placement == nullptr) return 0;
  bool ok = WriteInt("X", placement->left);
  ok = WriteInt("Y", placement->top) && ok;
  ok = WriteInt("W", placement->width) && ok;
  ok = WriteInt("H", placement->height) && ok;
  return ok ? 1 : 0;
}

int PlacementUsable(const WindowPlacement* placement, int screenWidth, int screenHeight) {
  if (placement == nullptr) return 0;
  const WindowPlacement& p = *placement;
  // One missing key is enough to refuse the placement, since a mix of stored and default values
  // describes no real window.
  if (p.left == CW_USEDEFAULT || p.top == CW_USEDEFAULT || p.width == CW_USEDEFAULT ||
      p.height == CW_USEDEFAULT)
    return 0;
  if (p.width <= 0 || p.height <= 0) return 0;
  // Added in 64 bits because the int sum could overflow: left 2147483000 and width 1000 give
  // 2147484000, which is over INT32_MAX and refused.
  int64_t right = static_cast<int64_t>(p.left) + p.width;
  int64_t bottom = static_cast<int64_t>(p.top) + p.height;
  if (right > INT32_MAX || bottom > INT32_MAX) return 0;
  // The caption must stay where the mouse can reach it: the top edge on the screen (a few
  // pixels above it, as a frame may be), and a grip's width of it across.
  const int64_t grip = 32, above = 8;
  // On a screen 600 high, tops from -8 to 584 pass.
  if (p.top < -above || p.top > screenHeight - grip / 2) return 0;
  // The width visible on the screen, negative when the window lies wholly beside it. With a screen
  // 800 wide, left 770 and width 400 leave 30, less than the grip of 32, so it is refused; a
  // window only 20 wide passes when all of it shows.
  int64_t across = std::min<int64_t>(right, screenWidth) - std::max<int64_t>(p.left, 0);
  return across >= std::min<int64_t>(grip, p.width) ? 1 : 0;
}

void ReadRecentLists(RecentLists* recent) {
  if (recent == nullptr) return;
  int kept = 0;
  char key[16];
  for (int i = 0; i < kRecentListCount; ++i) {
    std::snprintf(key, sizeof key, "LIST%d", i + 1);
    // Reads into the next free place, which moves on only for a non-empty path, so the following
    // key overwrites an empty result. With LIST1 empty and LIST2 set, LIST2's path lands in
    // paths[0].
    char* path = recent->paths[kept];
    GetPrivateProfileString(kRecent, key, "", path, MAX_PATH, kSettingsFile);
    if (path[0] != '\0') ++kept;
  }
  for (int i = kept; i < kRecentListCount; ++i) recent->paths[i][0] = '\0';
  // Without a path there is no list the entry could belong to, so the stored number is ignored.
  recent->entry = kept > 0 ? ReadInt(kRecent, "ENTRY", -1) : -1;
  if (recent->entry < 0) recent->entry = -1;
}

int WriteRecentLists(const RecentLists* recent) {
  if (recent == nullptr) return 0;
  bool ok = true;
  char key[16];
  for (int i = 0; i < kRecentListCount; ++i) {
    std::snprintf(key, sizeof key, "LIST%d", i + 1);
    // Unused places are written too, so a path stored there earlier does not come back at the next
    // read.
    ok = WritePrivateProfileString(kRecent, key, recent->paths[i], kSettingsFile) != FALSE && ok;
  }
  ok = WriteInt("ENTRY", recent->entry, kRecent) && ok;
  return ok ? 1 : 0;
}

// The path must not point into recent->paths beyond the first one: the shift overwrites that text
// before it is copied to the front.
void AddRecentList(RecentLists* recent, const char* path) {
  if (recent == nullptr || path == nullptr || path[0] == '\0') return;
  if (std::strlen(path) >= MAX_PATH) return;
  int found = kRecentListCount - 1;  // the last one drops off when path is new
  for (int i = 0; i < kRecentListCount; ++i) {
    if (std::strcmp(recent->paths[i], path) == 0) {
      found = i;
      break;
    }
  }
  // Runs from the back so that each path is copied before it is overwritten. With A B C D, adding
  // C stops at index 2 and gives C A B D; adding E gives E A B C.
  for (int i = found; i > 0; --i) std::strcpy(recent->paths[i], recent->paths[i - 1]);
  std::strcpy(recent->paths[0], path);
  recent->entry = -1;
}

void RemoveRecentList(RecentLists* recent, int index) {
  if (recent == nullptr || index < 0 || index >= kRecentListCount) return;
  for (int i = index; i + 1 < kRecentListCount; ++i)
    std::strcpy(recent->paths[i], recent->paths[i + 1]);
  recent->paths[kRecentListCount - 1][0] = '\0';
  // The entry belongs to the first list, so it is lost only when that one goes.
  if (index == 0) recent->entry = -1;
}

// Only the places below the returned number hold folders; later ones may be left unset. Gaps
// between the keys are closed as in ReadRecentLists.
int ReadRecentFolders(char folders[kRecentFolders][MAX_PATH]) {
  int count = 0;
  for (int i = 0; i < kRecentFolders; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "FOLDER%d", i + 1);
    if (GetPrivateProfileString("DESTINATIONS", key, "", folders[count], MAX_PATH, kSettingsFile) >
        0)
      ++count;
  }
  return count;
}

int RememberFolder(const char* folder) {
  if (folder == nullptr || folder[0] == '\0' || std::strlen(folder) >= MAX_PATH) return 0;
  char old[kRecentFolders][MAX_PATH];
  // Read before the first write, which replaces FOLDER1.
  int count = ReadRecentFolders(old);
  int ok = 1;
  int slot = 0;
  // Numbers the keys in the order of the calls, counting failed writes too, so one failure does
  // not shift the later folders.
  auto write = [&](const char* value) {
    char key[16];
    std::snprintf(key, sizeof key, "FOLDER%d", ++slot);
    if (!WritePrivateProfileString("DESTINATIONS", key, value, kSettingsFile)) ok = 0;
  };
  write(folder);
  // Stops at four keys, so a new folder pushes the oldest out; one already known is skipped here,
  // and A B C D with C remembered becomes C A B D.
  for (int i = 0; i < count && slot < kRecentFolders; ++i)
    if (std::strcmp(old[i], folder) != 0) write(old[i]);
  return ok;
}
