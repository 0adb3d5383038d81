// Test support for the list library: a fresh list state and temporary directories; the answer
// to its question comes from the shared test host.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "list/picture_list.h"
#include "tests/support/host.h"

struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string path;  // ends without a separator
  std::string Join(const std::string& name) const { return path + "/" + name; }
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
void MakeDirectory(const std::string& path);

// The entry texts of the current list, in order.
std::vector<std::string> ListTexts();

// Each test starts with no list, default options, an empty settings home and no questions asked.
class ListTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  TempDir dir;
  TempDir configHome;
};

// Makes the current list from entry texts, with a comments array when asked.
void MakeList(const std::vector<std::string>& texts, bool withComments);
