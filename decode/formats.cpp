#include "decode/formats.h"

#include "decode/bmp.h"
#include "decode/gif.h"
#include "decode/img.h"
#include "decode/jpeg.h"
#include "decode/orientation.h"
#include "decode/pcx.h"
#include "decode/png.h"
#include "decode/tiff.h"
#include "decode/webp.h"
#include "platform/kernel/regular_file.h"
#include "platform/win32.h"

#include <cctype>
#include <cstring>
#include <initializer_list>

// One row per reader, in the order of the file dialog's filters.
const FormatEntry formatTable[] = {
    {"BMP", "BMP", ProbeBmp, LoadBmp},         {"IMG", "IMG", ProbeImg, LoadImg},
    {"PCX", "PCX", ProbePcx, LoadPcx},         {"JPG", "JPG", ProbeJpeg, LoadJpeg},
    {"GIF", "GIF", ProbeGif, LoadGif},         {"PNG", "PNG", ProbePng, LoadPng},
    {"TIF;TIFF", "TIFF", ProbeTiff, LoadTiff}, {"WEBP", "WebP", ProbeWebp, LoadWebp},
};
extern const int formatCount = sizeof formatTable / sizeof formatTable[0];

namespace {

// Whether extension (after the dot, case ignored) is one of the entry's ';'-separated ones;
// with byPrefix, whether it begins with one of three letters, as "BMPX" picks BMP.
bool ExtensionMatches(const char* extension, const FormatEntry& entry, bool byPrefix) {
  size_t length = std::strlen(extension);
  const char* at = entry.extensions;
  while (*at != '\0') {
    const char* end = std::strchr(at, ';');
    size_t size = end ? static_cast<size_t>(end - at) : std::strlen(at);
    bool same = byPrefix ? size == 3 && length > size : size == length;
    for (size_t i = 0; same && i < size; ++i) {
      same = std::toupper(static_cast<unsigned char>(extension[i])) == at[i];
    }
    if (same) return true;
    if (!end) break;
    at = end + 1;
  }
  return false;
}

const FormatEntry* FindFormat(const char* path) {
  const char* dot = std::strrchr(path, '.');
  if (!dot) return nullptr;
  // A whole extension first, so that "TIFF" never counts as "TIF" with a letter more.
  for (bool byPrefix : {false, true}) {
    for (int i = 0; i < formatCount; ++i) {
      if (ExtensionMatches(dot + 1, formatTable[i], byPrefix)) return &formatTable[i];
    }
  }
  return nullptr;
}

// Appends "*.A;*.B" for an entry's extensions.
void AppendPatterns(char* text, const FormatEntry& entry) {
  const char* at = entry.extensions;
  for (;;) {
    std::strcat(text, "*.");
    const char* end = std::strchr(at, ';');
    size_t size = end ? static_cast<size_t>(end - at) : std::strlen(at);
    // memcpy, not strncat: a bound taken from the source is refused by the Windows build.
    size_t length = std::strlen(text);
    std::memcpy(text + length, at, size);
    text[length + size] = '\0';
    if (!end) return;
    std::strcat(text, ";");
    at = end + 1;
  }
}

// What every result of a failed load leaves in the record.
int Failed(Picture* picture, int result) {
  // Nothing shows a picture whose load failed: its memory goes now, not at the next load.
  FreePicture(picture);
  picture->loadResult = result;
  picture->noPicture = 1;
  return result;
}

int Load(Picture* picture, FILE* file, const char* name, LoadContext* context) {
  picture->noPicture = 0;
  context->tooLarge = 0;
  context->incomplete = 0;
  context->pageCount = 1;
  context->orientation = 1;
  context->reason[0] = '\0';
  // A name without a dot has no format, like an extension that no row has.
  const FormatEntry* format = FindFormat(name);
  if (!format) {
    picture->loadResult = 1;
    picture->noPicture = 1;
    LoadFailure(context, 0, "unknown file format");
    return kLoadUnsupported;
  }
  // Refused before the reader runs: the record keeps what it holds.
  bool accepted = file && (!format->probe || format->probe(file));
  if (accepted && std::fseek(file, 0, SEEK_SET) != 0) file = nullptr;
  if (!file || !accepted) {
    picture->noPicture = 1;
    return file ? kLoadRejected : kLoadCannotOpen;
  }

  DWORD start = GetTickCount();
  int result = format->load(picture, file, context);
  // A reader of one picture a file reads that one whatever page was asked for: a later page is
  // none, not the first one again.
  if ((result == kLoadOk || result == kLoadShortRead) &&
      (context->page < 0 || context->page >= context->pageCount)) {
    result = LoadFailure(context, kLoadDamaged, "no page %d in the file", context->page + 1);
  }
  if (result == kLoadOk && !context->keepStoredOrientation && context->orientation != 1) {
    result = TurnPictureUpright(picture, context->orientation);
  }
  DWORD elapsed = GetTickCount() - start;
  if (result == kLoadShortRead && context->incomplete && picture->pixels) {
    // The rows that were read are kept, for the caller to show as an incomplete picture.
    picture->loadResult = result;
    std::snprintf(picture->name, sizeof picture->name, "%s", name);
    return result;
  }
  if (result != kLoadOk) return Failed(picture, result);
  picture->loadResult = kLoadOk;
  std::snprintf(picture->name, sizeof picture->name, "%s %ldms", name, static_cast<long>(elapsed));
  return kLoadOk;
}

}  // namespace

bool FormatTakesName(const char* path) {
  return path != nullptr && FindFormat(path) != nullptr;
}

int LoadPictureStream(Picture* picture, FILE* file, const char* name, LoadContext* context) {
  LoadContext defaults{};
  return Load(picture, file, name, context ? context : &defaults);
}

int LoadPictureFile(Picture* picture, const char* path, LoadContext* context) {
  LoadContext defaults{};
  if (!context) context = &defaults;
  // The format comes first, so that a file of no known format is not opened at all.
  FILE* file = FindFormat(path) ? OpenRegularFile(path) : nullptr;
  int result = Load(picture, file, path, context);
  if (file) std::fclose(file);
  return result;
}

const char* DescribeLoadResult(int result, const LoadContext* context) {
  if (result != kLoadOk && context && context->reason[0] != '\0') return context->reason;
  switch (result) {
    case kLoadOk:
      return "loaded";
    case kLoadNoMemory:
      return context && context->tooLarge ? "picture too large" : "not enough memory";
    case kLoadTooWide:
      return "short header";
    case kLoadCannotOpen:
      return "cannot open the file";
    case kLoadDamaged:
      return "damaged data";
    case kLoadShortRead:
      return "incomplete picture";
    case kLoadRejected:
      return "not a picture of the format its extension names";
    case kLoadUnsupported:
      return "unsupported variant";
    case kLoadStopped:
      return "stopped";
    default:
      return "unknown file format";
  }
}

void BuildKnownFormatsFilter(char* text) {
  std::strcat(text, "Known formats |");
  for (int i = 0; i < formatCount; ++i) {
    AppendPatterns(text, formatTable[i]);
    std::strcat(text, ";");
  }
  text[std::strlen(text) - 1] = '|';
}

void BuildFormatFilter(char* text) {
  for (int i = 0; i < formatCount; ++i) {
    std::strcat(text, formatTable[i].name);
    std::strcat(text, " picture (");
    AppendPatterns(text, formatTable[i]);
    std::strcat(text, ")|");
    AppendPatterns(text, formatTable[i]);
    std::strcat(text, "|");
  }
}
