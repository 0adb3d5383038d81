/*
 * Checks the module name and current directory calls against canonical paths from the file system.
 * The directory test changes state shared by the whole process, so it saves the old directory
 * first and returns to it last.
 */
#include "platform/kernel/kernel.h"
#include "tests/support/files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(KernelProcess, ModuleFileNameIsTheRunningExecutable) {
  char path[4096];
  DWORD length = GetModuleFileName(nullptr, path, sizeof path);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(std::string(path, length), std::filesystem::canonical("/proc/self/exe").string());
  EXPECT_NE(std::string(path).find("kernel_process_test"), std::string::npos);

  char small[4];
  // A full buffer returns its own size: 4 bytes hold three characters of the path and the
  // terminator.
  EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), 4u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(small), std::string(path, 3));
}

TEST(KernelProcess, CurrentDirectoryRoundTripAndErrors) {
  TempDir dir;
  char old[4096];
  ASSERT_GT(GetCurrentDirectory(sizeof old, old), 0u);
  ASSERT_TRUE(SetCurrentDirectory(dir.path.c_str()));
  char now[4096];
  DWORD length = GetCurrentDirectory(sizeof now, now);
  EXPECT_EQ(std::string(now, length), std::filesystem::canonical(dir.path).string());
  EXPECT_EQ(GetCurrentDirectory(0, nullptr), length + 1);  // the size needed
  EXPECT_FALSE(SetCurrentDirectory(dir.Join("missing").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // Leaves dir before its destructor removes it.
  ASSERT_TRUE(SetCurrentDirectory(old));
}

}  // namespace
