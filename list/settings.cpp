#include "list/settings.h"

#include <cstdio>

namespace {

const char* const kSettingsFile = "TAVIRO.INI";
const char* const kOptions = "OPTIONS";
const char* const kWindow = "WINDOW";

int ReadInt(const char* section, const char* key, int fallback) {
  return static_cast<int>(GetPrivateProfileInt(section, key, fallback, kSettingsFile));
}

bool WriteFlag(const char* key, bool on) {
  return WritePrivateProfileString(kOptions, key, on ? "1" : "0", kSettingsFile) != FALSE;
}

bool WriteInt(const char* key, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return WritePrivateProfileString(kWindow, key, text, kSettingsFile) != FALSE;
}

}  // namespace

void ReadOptions(void) {
  char key[16];
  for (int t = 0; t < kTagCount; ++t) {
    std::snprintf(key, sizeof key, "FILTER%d", t);
    listOptions.filterTags[t] = ReadInt(kOptions, key, 0);
  }
  // 8-bit fields: only the low 8 bits of the stored numbers count.
  listOptions.recurseSubdirs = static_cast<uint8_t>(ReadInt(kOptions, "SUBDIR", 1));
  listOptions.orTags = static_cast<uint8_t>(ReadInt(kOptions, "ORTAGS", 1));
}

int WriteOptions(void) {
  char key[16];
  bool ok = true;
  for (int t = 0; t < kTagCount; ++t) {
    std::snprintf(key, sizeof key, "FILTER%d", t);
    ok = WriteFlag(key, listOptions.filterTags[t] != 0) && ok;
  }
  ok = WriteFlag("SUBDIR", listOptions.recurseSubdirs != 0) && ok;
  ok = WriteFlag("ORTAGS", listOptions.orTags != 0) && ok;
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
