// Parses one input as an automation script and checks the commands it gives.
#include "platform/automation/script.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace taviro::automation;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<Command> commands;
  std::string error;
  if (!ParseScript(text, &commands, &error)) {
    Check(!error.empty());
    return 0;
  }
  int line = 0;
  for (const Command& command : commands) {
    // Commands come in the order of their lines, each from a line of the script.
    Check(command.line > line);
    line = command.line;
    // A text escaped as a script writes it reads back the same through a type command.
    std::vector<Command> again;
    std::string quoted = "type \"" + EscapeText(command.text) + "\"\n";
    if (command.text.find('\0') == std::string::npos && ParseScript(quoted, &again, &error)) {
      Check(again.size() == 1 && again[0].text == command.text);
    }
  }
  return 0;
}
