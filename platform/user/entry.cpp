#include "platform/user/entry.h"

namespace taviro::user {

HINSTANCE ExecutableInstance() {
  return reinterpret_cast<HINSTANCE>(uintptr_t{0x00400000});
}

std::string CommandLineText(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  size_t start = text.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : text.substr(start);
}

}  // namespace taviro::user
