// Reads one input as a settings file through GetPrivateProfileString and GetPrivateProfileInt,
// with buffers of every size, then writes one key into it and reads the key back.
#include "platform/win32.h"
#include "tests/fuzz/fuzz_host.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// A name list as the function leaves it: names ended by a NUL each, the list by one more, all
// within the buffer.
std::vector<std::string> Names(const char* buffer, DWORD count, DWORD size) {
  Check(count < size && buffer[count] == '\0');
  std::vector<std::string> names;
  for (DWORD at = 0; at < count;) {
    const char* name = buffer + at;
    size_t length = strnlen(name, count - at);
    names.emplace_back(name, length);
    at += static_cast<DWORD>(length) + 1;
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte sizes the small buffer, so that cut texts and lists are reached, and decides
  // whether a key is written.
  if (size == 0) return 0;
  DWORD small = 1 + data[0] / 8 % 24;
  std::string path = WriteFuzzInput(data + 1, size - 1, "INI");
  if (path.empty()) return 0;
  const char* file = path.c_str();

  std::vector<char> buffer(4096);
  DWORD count = GetPrivateProfileString(nullptr, nullptr, "", buffer.data(), 4096, file);
  std::vector<std::string> sections = Names(buffer.data(), count, 4096);
  std::vector<char> cut(small);
  Names(cut.data(), GetPrivateProfileString(nullptr, nullptr, "", cut.data(), small, file), small);

  for (size_t s = 0; s < sections.size() && s < 3; ++s) {
    const char* section = sections[s].c_str();
    count = GetPrivateProfileString(section, nullptr, "", buffer.data(), 4096, file);
    std::vector<std::string> keys = Names(buffer.data(), count, 4096);
    for (size_t k = 0; k < keys.size() && k < 4; ++k) {
      const char* key = keys[k].c_str();
      DWORD length = GetPrivateProfileString(section, key, "-", buffer.data(), 4096, file);
      Check(length < 4096 && buffer[length] == '\0');
      length = GetPrivateProfileString(section, key, "-", cut.data(), small, file);
      Check(length < small && cut[length] == '\0');
      GetPrivateProfileInt(section, key, 7, file);
    }
  }
  GetPrivateProfileInt("OPTIONS", "ORTAGS", 0, file);
  GetPrivateProfileInt("WINDOW", "X", 0, file);

  // A written value reads back as written, whatever the file held around it. Writing replaces
  // the file, which costs more than all the reading: one input in eight (by its first byte).
  if (data[0] % 8 == 0 && WritePrivateProfileString("OPTIONS", "SUBDIR", "12", file)) {
    Check(GetPrivateProfileString("OPTIONS", "SUBDIR", "", buffer.data(), 4096, file) == 2 &&
          std::strcmp(buffer.data(), "12") == 0);
    Check(GetPrivateProfileInt("OPTIONS", "SUBDIR", 0, file) == 12);
  }
  unlink(file);
  return 0;
}
