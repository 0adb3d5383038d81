/*
 * Opens picture files from disk as untranslated bytes; callers close them.
 */
#include "decode/open_file.h"

FILE* OpenPictureFile(const char* path) {
  return std::fopen(path, "rb");
}
