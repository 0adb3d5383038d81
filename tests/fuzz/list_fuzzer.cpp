// Reads one input as a list file and walks the list that results.
#include "list/list_file.h"
#include "tests/fuzz/fuzz_host.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The last byte decides the answer to the signature question, so both ways are taken.
  askAnswer = size > 0 && (data[size - 1] & 1);
  std::string path = WriteFuzzInput(data, size, "TXT");
  if (path.empty()) return 0;
  ListEntry* entries = LoadList(path.c_str());
  if (entries) {
    Check(pictureList.entries == entries && pictureList.count >= 0 &&
          pictureList.count < pictureList.capacity && pictureList.current == 0);
    for (int i = 0; i < pictureList.count; ++i) {
      Check(entries[i] != nullptr && std::strlen(entries[i]) >= size_t(kTagCount) &&
            std::strlen(entries[i]) <= size_t(kEntryTextMax));
      const char* comment = pictureList.comments ? pictureList.comments[i] : nullptr;
      Check(comment == nullptr || std::strlen(comment) <= size_t(kCommentMax));
      for (int tag = 0; tag < kTagCount; ++tag) Check(GetTag(&entries[i], tag) >= 0);
    }
    Check(entries[pictureList.count] == nullptr);
  } else {
    Check(pictureList.entries == nullptr);
  }
  ReleaseList();
  unlink(path.c_str());
  return 0;
}
