/*
 * Resets the global list state around each test, builds lists from plain texts and reads them
 * back. MakeList fills the same pool and entry array that ListTexts walks and that ReleaseList
 * clears.
 */
#include "tests/list/support/list_test_support.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::vector<std::string> ListTexts() {
  std::vector<std::string> texts;
  // A null slot ends the list, and the slot count bounds the walk when the array is full.
  if (pictureList.entries == nullptr) return texts;
  for (int i = 0; i < kListSlots && pictureList.entries[i] != nullptr; ++i)
    texts.push_back(pictureList.entries[i]);
  return texts;
}

void ListTest::SetUp() {
  ReleaseList();
  pictureList.dirty = false;
  pictureList.fileName[0] = '\0';
  pictureList.capacity = kListSlots;
  listOptions = ListOptions{{0, 0, 0, 0}, 1, 1};
  ResetHost();
  setenv("XDG_CONFIG_HOME", configHome.path.c_str(), 1);
}

void ListTest::TearDown() {
  ReleaseList();
}

void MakeList(const std::vector<std::string>& texts, bool withComments) {
  ReleaseList();
  ASSERT_NE(InitStringPool(kPoolBlockSize), nullptr);
  // The zeroed slots after the last text serve as the end mark for ListTexts.
  pictureList.entries = static_cast<ListEntry*>(std::calloc(kListSlots, sizeof(ListEntry)));
  pictureList.comments =
      withComments ? static_cast<char**>(std::calloc(kListSlots, sizeof(char*))) : nullptr;
  for (size_t i = 0; i < texts.size(); ++i) {
    // The extra byte holds the terminating NUL, which the copy below includes.
    char* text = AllocateString(texts[i].size() + 1);
    ASSERT_NE(text, nullptr);
    std::memcpy(text, texts[i].c_str(), texts[i].size() + 1);
    pictureList.entries[i] = text;
  }
  pictureList.count = static_cast<int32_t>(texts.size());
  pictureList.current = 0;
}
