// Test support for the list library: a fresh list state and temporary directories; the answer
// to its question comes from the shared test host.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "list/picture_list.h"
#include "tests/support/files.h"
#include "tests/support/host.h"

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
