// Compiles one input as a resource script, from memory: this replaces the compiler's
// ReadFileBytes, so the script is the only file there is, and what it includes or embeds is
// missing. A script that compiles is emitted as its table.
#include "tools/rc/rc_lexer.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kScript = "input.rc";
const uint8_t* input;
size_t inputSize;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

namespace taviro::rc {

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>* bytes) {
  if (path != kScript) return false;
  bytes->assign(input, input + inputSize);
  return true;
}

}  // namespace taviro::rc

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace taviro::rc;
  input = data;
  inputSize = size;
  Options options;
  Script script;
  std::string error;
  if (!CompileScript(kScript, options, &script, &error)) {
    // Every failure names its place.
    Check(error.find(": error: ") != std::string::npos);
    return 0;
  }
  Check(error.empty());
  std::string table = EmitTable(script, "taviro::RegisterFuzz");
  Check(table.find("RegisterFuzz") != std::string::npos);
  return 0;
}
