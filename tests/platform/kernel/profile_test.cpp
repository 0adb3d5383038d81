/*
 * Checks settings reads and writes against the text on disk. Each test makes its own configuration
 * home, so a bare file name lands in a fresh folder and not among the user's settings. Tests
 * either write through the profile calls and compare the raw text, or plant raw text and read it
 * through the calls. Writes go through a temporary file that is renamed, so some tests also count
 * the files left in the folder.
 */
#include "platform/kernel/kernel.h"
#include "tests/support/files.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kIni = "TAVIRO.INI";

// A bare name such as kIni resolves to the taviro folder of the configuration home. Tests use this
// path to plant or compare the raw text behind the profile calls.
std::string IniPath(const ScopedConfigHome& config) {
  return config.home.Join("taviro/TAVIRO.INI");
}

// The 64-byte buffer holds at most 63 characters of a value. The fallback "none" lets a test tell
// an absent key from an empty one.
std::string ReadString(const char* section, const char* key, const char* fallback = "none") {
  char buffer[64];
  GetPrivateProfileString(section, key, fallback, buffer, sizeof buffer, kIni);
  return buffer;
}

TEST(KernelProfile, RoundTripCreatesDirectoryAndKeepsOtherKeys) {
  ScopedConfigHome config;
  EXPECT_EQ(ReadString("OPTIONS", "SUBDIR"), "none");
  EXPECT_EQ(GetPrivateProfileInt("OPTIONS", "SUBDIR", 7, kIni), 7u);

  ASSERT_TRUE(WritePrivateProfileString("OPTIONS", "SUBDIR", "1", kIni));
  ASSERT_TRUE(WritePrivateProfileString("OPTIONS", "ORTAGS", "0", kIni));
  ASSERT_TRUE(WritePrivateProfileString("WINDOW", "X", "-8", kIni));
  ASSERT_TRUE(WritePrivateProfileString("OPTIONS", "SUBDIR", "0", kIni));  // replaces

  // A replaced value keeps its place, so SUBDIR stays ahead of ORTAGS although it was written
  // last. A new section goes to the end after one blank line.
  EXPECT_EQ(ReadTextFile(IniPath(config)), "[OPTIONS]\nSUBDIR=0\nORTAGS=0\n\n[WINDOW]\nX=-8\n");
  EXPECT_EQ(GetPrivateProfileInt("OPTIONS", "SUBDIR", 5, kIni), 0u);
  // The call returns an unsigned number, so a negative setting has to be cast back to int.
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("WINDOW", "X", 5, kIni)), -8);
  EXPECT_EQ(GetPrivateProfileInt("WINDOW", "Y", 5, kIni), 5u);
  EXPECT_EQ(ReadString("NOSECTION", "X"), "none");
  // Nothing beside the file: the temporary file was renamed.
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(config.home.Join("taviro"))) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(KernelProfile, NamesMatchWithoutRegardToCase) {
  ScopedConfigHome config;
  ASSERT_TRUE(WritePrivateProfileString("Options", "SubDir", "3", kIni));
  EXPECT_EQ(GetPrivateProfileInt("OPTIONS", "SUBDIR", 0, kIni), 3u);
  ASSERT_TRUE(WritePrivateProfileString("OPTIONS", "SUBDIR", "4", kIni));
  // A write that matches an existing name keeps the spelling already in the file and changes the
  // value alone.
  EXPECT_EQ(ReadTextFile(IniPath(config)), "[Options]\nSubDir=4\n");
}

TEST(KernelProfile, IntegersReadLeadingDigitsAndOtherTextAsZero) {
  ScopedConfigHome config;
  // Reading stops at the first character that does not fit the number: "55zz" gives 55 and "zz55"
  // gives 0. A 0x prefix switches to hexadecimal, so "0x1F" is 31. Present but unreadable text
  // gives 0 and not the default 77, which is kept for absent keys.
  struct Case {
    const char* text;
    int expected;
  } cases[] = {{"12", 12},
               {"55zz", 55},
               {"zz55", 0},
               {"-3", -3},
               {"0x1F", 31},
               {"  9  ", 9},
               {"-2147483648", INT32_MIN},
               {"abc", 0}};
  std::filesystem::create_directories(config.home.Join("taviro"));
  // Mixes "\n" and "\r\n" endings and puts a comment ahead of the first section, neither of which
  // may disturb the keys.
  std::string text = "; comment line\n[S]\r\n";
  for (size_t i = 0; i < std::size(cases); ++i)
    text += "K" + std::to_string(i) + "=" + cases[i].text + "\r\n";
  WriteTextFile(IniPath(config), text);
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string key = "K" + std::to_string(i);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("S", key.c_str(), 77, kIni)), cases[i].expected)
        << cases[i].text;
  }
}

TEST(KernelProfile, StringsAreTrimmedCutToTheBufferAndListed) {
  ScopedConfigHome config;
  std::filesystem::create_directories(config.home.Join("taviro"));
  WriteTextFile(IniPath(config), "[A]\n key = some value \nQ=\"quoted \"\n[B]\nx=1\n");
  EXPECT_EQ(ReadString("a", "KEY"), "some value");
  // One pair of quotes is removed, but the blank inside them survives the trimming.
  EXPECT_EQ(ReadString("A", "Q"), "quoted ");
  // The fallback loses its trailing blanks too.
  EXPECT_EQ(ReadString("A", "missing", "dflt  "), "dflt");

  char small[5];
  // Five bytes take four characters and the terminator, so "some value" is cut to "some". The
  // returned count leaves the terminator out.
  EXPECT_EQ(GetPrivateProfileString("A", "key", "", small, sizeof small, kIni), 4u);
  EXPECT_STREQ(small, "some");

  char list[32];
  DWORD length = GetPrivateProfileString(nullptr, nullptr, "", list, sizeof list, kIni);
  // A null section lists the section names, each followed by a null. The returned 4 counts those
  // nulls but not the extra one that closes the list. The expected string needs its explicit
  // length, or it would end at the first null.
  EXPECT_EQ(std::string(list, length), std::string("A\0B\0", 4));
  length = GetPrivateProfileString("A", nullptr, "", list, sizeof list, kIni);
  EXPECT_EQ(std::string(list, length), std::string("key\0Q\0", 6));
}

// Lines ended by "\r\r\n" keep one carriage return after the reader drops the other; names and
// values read the same before and after a write rewrites every line with "\n".
TEST(KernelProfile, StrayCarriageReturnsAreBlanks) {
  ScopedConfigHome config;
  std::filesystem::create_directories(config.home.Join("taviro"));
  // The first header has a leading blank, a stray carriage return and no closing bracket, and
  // still has to match OPTIONS. The second repeats the name with text after the bracket, yet J
  // must be found under the first.
  WriteTextFile(IniPath(config), "[ Options\r\r\nj=1\r\r\n[OPTIONS]x\r\nK=2\r\n");
  EXPECT_EQ(ReadString("OPTIONS", "J"), "1");
  ASSERT_TRUE(WritePrivateProfileString("OPTIONS", "SUBDIR", "12", kIni));
  EXPECT_EQ(ReadString("OPTIONS", "SUBDIR"), "12");
  EXPECT_EQ(ReadString("OPTIONS", "J"), "1");
  EXPECT_EQ(GetPrivateProfileInt("OPTIONS", "SUBDIR", 0, kIni), 12u);
}

TEST(KernelProfile, DeletesKeysAndSections) {
  ScopedConfigHome config;
  ASSERT_TRUE(WritePrivateProfileString("A", "x", "1", kIni));
  ASSERT_TRUE(WritePrivateProfileString("A", "y", "2", kIni));
  ASSERT_TRUE(WritePrivateProfileString("B", "z", "3", kIni));
  ASSERT_TRUE(WritePrivateProfileString("A", "x", nullptr, kIni));
  ASSERT_TRUE(WritePrivateProfileString("B", nullptr, nullptr, kIni));
  // Deleting section B removes its header and keys, but the blank line that was put before it
  // stays.
  EXPECT_EQ(ReadTextFile(IniPath(config)), "[A]\ny=2\n\n");
  // A line break in a value would split one entry over two lines, so the write is refused.
  EXPECT_FALSE(WritePrivateProfileString("A", "bad", "two\nlines", kIni));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(KernelProfile, FailedWriteLeavesTheOldFileWhole) {
  ScopedConfigHome config;
  ASSERT_TRUE(WritePrivateProfileString("OPTIONS", "SUBDIR", "1", kIni));
  const std::string before = ReadTextFile(IniPath(config));

  // A file size limit makes the new file's write fail as a full disk would.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit limit = old;
  // 64 bytes are enough for the short file made above but not for the 200-character value. Only
  // the soft limit is lowered, so the old one can be set again.
  limit.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  // With SIGXFSZ ignored, passing the limit makes the write return an error instead of ending the
  // process.
  BOOL written = WritePrivateProfileString("OPTIONS", "LONG", std::string(200, 'x').c_str(), kIni);
  // Lifted before the checks, because the limit applies to every file this process writes.
  setrlimit(RLIMIT_FSIZE, &old);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadTextFile(IniPath(config)), before);
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(config.home.Join("taviro"))) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1) << "the temporary file was left behind";
}

// A configuration folder that may not be written (no new file can be made beside the settings):
// the settings file is written in place; a read-only settings file is still refused. Needs an
// ordinary user's rights; the test suite runs it again as one.
TEST(KernelProfile, ReadOnlyDirectoryGetsTheFileWrittenInPlace) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  ScopedConfigHome config;
  ASSERT_TRUE(WritePrivateProfileString("OPTIONS", "SUBDIR", "1", kIni));
  // Without the write right on the folder no file can be created or renamed in it, but existing
  // files can still be opened.
  chmod(config.home.Join("taviro").c_str(), 0500);
  BOOL written = WritePrivateProfileString("OPTIONS", "SUBDIR", "0", kIni);
  chmod(IniPath(config).c_str(), 0400);
  BOOL refused = WritePrivateProfileString("OPTIONS", "SUBDIR", "2", kIni);
  // The right to write must be back before config is destroyed, or the folder's contents could not
  // be removed.
  chmod(config.home.Join("taviro").c_str(), 0700);
  EXPECT_TRUE(written);
  EXPECT_FALSE(refused);
  EXPECT_EQ(ReadTextFile(IniPath(config)), "[OPTIONS]\nSUBDIR=0\n");
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(config.home.Join("taviro"))) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(KernelProfile, UnusableConfigurationDirectoryFails) {
  ScopedConfigHome config;
  WriteTextFile(config.home.Join("taviro"), "a file where the directory belongs");
  EXPECT_FALSE(WritePrivateProfileString("OPTIONS", "SUBDIR", "1", kIni));
  // Settings that cannot be reached read like absent ones: the default comes back.
  EXPECT_EQ(GetPrivateProfileInt("OPTIONS", "SUBDIR", 9, kIni), 9u);
}

TEST(KernelProfile, PathNamesAreUsedAsGiven) {
  ScopedConfigHome config;
  TempDir dir;
  std::string path = dir.Join("own.ini");
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", path.c_str()));
  EXPECT_EQ(ReadTextFile(path), "[S]\nk=v\n");
  // A name with a path bypasses the configuration home, so the folder there is not even created.
  EXPECT_FALSE(std::filesystem::exists(config.home.Join("taviro")));
}

}  // namespace
