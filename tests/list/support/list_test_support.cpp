/*
 * Puts the global list state into a known condition and converts between plain texts and
 * pictureList. MakeList follows the library's own order: allocate the blocks, grow them, fill the
 * entries, then adopt them as the current list.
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
  if (pictureList.entries == nullptr) return texts;
  for (int i = 0; pictureList.entries[i] != nullptr; ++i) texts.push_back(pictureList.entries[i]);
  return texts;
}

void ListTest::SetUp() {
  ReleaseList();
  pictureList.dirty = false;
  pictureList.fileName[0] = '\0';
  listOptions = ListOptions{{0, 0, 0, 0}, 1, 1};
  ResetHost();
  setenv("XDG_CONFIG_HOME", configHome.path.c_str(), 1);
}

void ListTest::TearDown() {
  ReleaseList();
}

void MakeList(const std::vector<std::string>& texts, bool withComments) {
  ReleaseList();
  ListBlocks blocks;
  ASSERT_TRUE(AllocateListBlocks(&blocks));
  for (size_t i = 0; i < texts.size(); ++i) {
    // Room for index i must exist before entries[i] is written below.
    ASSERT_TRUE(GrowListBlocks(&blocks, static_cast<int32_t>(i)));
    // One byte more than the text, for the terminating zero that the copy includes.
    char* text = AllocateString(texts[i].size() + 1);
    ASSERT_NE(text, nullptr);
    std::memcpy(text, texts[i].c_str(), texts[i].size() + 1);
    blocks.entries[i] = text;
  }
  if (!withComments) {
    std::free(blocks.comments);
    blocks.comments = nullptr;
  }
  AdoptListBlocks(blocks);
  pictureList.count = static_cast<int32_t>(texts.size());
  pictureList.current = 0;
}
