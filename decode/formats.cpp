#include "decode/formats.h"

#include "decode/bmp.h"
#include "decode/gif.h"
#include "decode/img.h"
#include "decode/jpeg.h"
#include "decode/open_file.h"
#include "decode/pcx.h"
#include "platform/win32.h"

#include <cctype>
#include <cstring>

// One row per reader, in the order of the file dialog's filters.
// clang-format off
const FormatEntry formatTable[] = {
    {{'B', 'M', 'P'}, ProbeBmp, LoadBmp},
    {{'I', 'M', 'G'}, ProbeImg, LoadImg},
    {{'P', 'C', 'X'}, ProbePcx, LoadPcx},
    {{'J', 'P', 'G'}, ProbeJpeg, LoadJpeg},
    {{'G', 'I', 'F'}, ProbeGif, LoadGif},
};
// clang-format on
extern const int formatCount = sizeof formatTable / sizeof formatTable[0];

namespace {

// Three characters after the dot, case ignored; a shorter extension meets the NUL and differs.
bool ExtensionMatches(const char* extension, const FormatEntry& entry) {
  for (int i = 0; i < 3; ++i) {
    if (extension[i] == '\0') return false;
    if (std::toupper(static_cast<unsigned char>(extension[i])) != entry.extension[i]) return false;
  }
  return true;
}

const FormatEntry* FindFormat(const char* path) {
  const char* dot = std::strrchr(path, '.');
  if (!dot) return nullptr;
  for (int i = 0; i < formatCount; ++i) {
    if (ExtensionMatches(dot + 1, formatTable[i])) return &formatTable[i];
  }
  return nullptr;
}

// Appends the three characters of an extension, which carries no NUL of its own.
void AppendExtension(char* text, const char* extension) {
  size_t length = std::strlen(text);
  std::memcpy(text + length, extension, 3);
  text[length + 3] = '\0';
}

}  // namespace

bool FormatTakesName(const char* path) {
  return path != nullptr && FindFormat(path) != nullptr;
}

int LoadPictureFile(Picture* picture, const char* path) {
  picture->noPicture = 0;
  pictureTooLarge = 0;
  // A path without a dot has no format, like an extension that no row has.
  const FormatEntry* format = FindFormat(path);
  if (!format) {
    picture->loadResult = 1;
    picture->noPicture = 1;
    return kLoadUnsupported;
  }

  if (format->probe) {
    FILE* file = OpenPictureFile(path);
    if (!file) {
      picture->noPicture = 1;
      return kLoadCannotOpen;
    }
    int accepted = format->probe(file);
    std::fclose(file);
    if (!accepted) {
      picture->noPicture = 1;
      return kLoadRejected;
    }
  }

  DWORD start = GetTickCount();
  int result = format->load(picture, path);
  picture->loadResult = result;
  DWORD elapsed = GetTickCount() - start;

  if (result != kLoadOk) {
    // Nothing shows a picture whose load failed: its memory goes now, not at the next load.
    FreePicture(picture);
    picture->noPicture = 1;
    return result;
  }
  std::snprintf(picture->name, sizeof picture->name, "%s %ldms", path, static_cast<long>(elapsed));
  return kLoadOk;
}

void BuildKnownFormatsFilter(char* text) {
  std::strcat(text, "Known formats |");
  for (int i = 0; i < formatCount; ++i) {
    std::strcat(text, "*.");
    AppendExtension(text, formatTable[i].extension);
    std::strcat(text, ";");
  }
  text[std::strlen(text) - 1] = '|';
}

void BuildFormatFilter(char* text) {
  for (int i = 0; i < formatCount; ++i) {
    const char* extension = formatTable[i].extension;
    AppendExtension(text, extension);
    std::strcat(text, " picture (*.");
    AppendExtension(text, extension);
    std::strcat(text, ")|*.");
    AppendExtension(text, extension);
    std::strcat(text, "|");
  }
}
