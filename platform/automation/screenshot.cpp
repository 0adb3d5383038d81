// The virtual screen as a PNG file, written whole or not at all.
#include "platform/automation/automation.h"

#include "platform/automation/png_writer.h"
#include "platform/drivers/driver.h"

#include <cstdio>
#include <string>
#include <vector>

namespace taviro::automation {

bool WriteScreenshot(const char* path) {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = drivers::ComposeScreen(&width, &height);
  std::string temporary = std::string(path) + ".part";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool ok = WriteRgbPng(file, pixels.data(), width, height);
  ok = std::fclose(file) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), path) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace taviro::automation
