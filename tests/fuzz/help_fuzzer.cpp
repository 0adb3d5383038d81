// Reads one input as a help file and checks the topics it gives.
#include "platform/user/winhelp_internal.h"
#include "tests/fuzz/fuzz_host.h"

#include <cstdlib>
#include <unistd.h>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size, "HLP");
  if (path.empty()) return 0;
  std::vector<taviro::user::HelpTopic> topics;
  bool read = taviro::user::ReadHelpFile(path.c_str(), &topics);
  Check(read == !topics.empty());
  for (const auto& topic : topics) {
    for (const std::string& line : topic.lines) {
      // Text lines never carry their line ends, nor look like a directive or a comment.
      Check(line.find('\n') == std::string::npos);
      Check(line.empty() || (line[0] != '#' && line[0] != ';'));
    }
  }
  unlink(path.c_str());
  return 0;
}
