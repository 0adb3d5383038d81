/*
 * Checks the Win32 file search on a folder of known files: which names a pattern finds, in what
 * order, with which attributes and which errors. The fixture fills a new folder before each test.
 * FindAll runs a whole search from first match to close and checks how it ends, and Names reduces
 * its result to a list whose order is compared as well. Tests that need the filter, the size or
 * the errors call the search functions directly.
 */
#include "platform/kernel/kernel.h"
#include "tests/support/files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Found {
  std::string name;
  DWORD attributes;
};

// No match gives an empty list. Otherwise FindFirstFile has already delivered the first entry, so
// the loop stores before it asks for the next one.
std::vector<Found> FindAll(const std::string& pattern) {
  std::vector<Found> result;
  WIN32_FIND_DATA data;
  HANDLE search = FindFirstFile(pattern.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return result;
  do {
    result.push_back({data.cFileName, data.dwFileAttributes});
  } while (FindNextFile(search, &data));
  // Checked before FindClose, which could change the last error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(search));
  return result;
}

std::vector<std::string> Names(const std::vector<Found>& found) {
  std::vector<std::string> names;
  for (const Found& f : found) names.push_back(f.name);
  return names;
}

class KernelFindFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names mix upper and lower case to test matching and order. Each file holds the 4 bytes
    // of "data", the size that a later test expects.
    for (const char* name : {"b.gif", "A.GIF", "c.Gif", "a.bmp", "noext", "_x.gif", ".hidden.gif"})
      WriteTextFile(dir.Join(name), "data");
    // A folder with a .gif name shows that patterns match folders too, and .git is a folder that
    // is also hidden.
    std::filesystem::create_directory(dir.Join("Sub.gif"));
    std::filesystem::create_directory(dir.Join(".git"));
  }
  TempDir dir;
};

TEST_F(KernelFindFileTest, PatternsMatchWithoutRegardToCaseInUpperCaseOrder) {
  // The order compares names as if in upper case: a.bmp comes before A.GIF because B precedes G,
  // and _x.gif comes last because the underscore sorts after Z, though before a. "*.*" also finds
  // noext, which has no dot, while "?.GIF" takes exactly one character before the dot and so
  // leaves out Sub.gif.
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"*.gif", {".hidden.gif", "A.GIF", "b.gif", "c.Gif", "Sub.gif", "_x.gif"}},
      {"?.GIF", {"A.GIF", "b.gif", "c.Gif"}},
      {"A*", {"a.bmp", "A.GIF"}},
      {"NOEXT", {"noext"}},
      {"*.*",
       {".", "..", ".git", ".hidden.gif", "a.bmp", "A.GIF", "b.gif", "c.Gif", "noext", "Sub.gif",
        "_x.gif"}},
      {"*",
       {".", "..", ".git", ".hidden.gif", "a.bmp", "A.GIF", "b.gif", "c.Gif", "noext", "Sub.gif",
        "_x.gif"}},
      {"no*.*", {"noext"}},
      {"*.g?f", {".hidden.gif", "A.GIF", "b.gif", "c.Gif", "Sub.gif", "_x.gif"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(FindAll(dir.Join(c.pattern))), c.names) << c.pattern;
}

TEST_F(KernelFindFileTest, AttributesFlagDirectoriesAndDotNames) {
  for (const Found& f : FindAll(dir.Join("*.*"))) {
    bool directory = f.name == "." || f.name == ".." || f.name == ".git" || f.name == "Sub.gif";
    // The leading dot makes a name hidden, except for the two entries that stand for the folder
    // itself and its parent.
    bool hidden = f.name[0] == '.' && f.name != "." && f.name != "..";
    EXPECT_EQ((f.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, directory) << f.name;
    EXPECT_EQ((f.attributes & FILE_ATTRIBUTE_HIDDEN) != 0, hidden) << f.name;
    // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it is compared as the whole value and
    // only for plain files.
    if (!directory && !hidden) {
      EXPECT_EQ(f.attributes, DWORD(FILE_ATTRIBUTE_NORMAL)) << f.name;
    }
  }
}

// Links are described by their targets and flagged; a dangling one is still listed. With the
// directory filter the plain files are left out, and directories and links to them stay.
TEST_F(KernelFindFileTest, LinksAndTheDirectoryFilter) {
  std::filesystem::create_symlink(dir.Join("a.bmp"), dir.Join("link.bmp"));
  std::filesystem::create_symlink(dir.Join("gone.bmp"), dir.Join("dangling.bmp"));
  std::filesystem::create_directory_symlink(dir.Join("Sub.gif"), dir.Join("dirlink"));
  std::vector<Found> all = FindAll(dir.Join("*.*"));
  // A name that was not listed gives 0, which matches none of the values expected below, so a
  // missing entry fails the test.
  auto attributes = [&](const std::string& name) {
    for (const Found& f : all)
      if (f.name == name) return f.attributes;
    return DWORD(0);
  };
  EXPECT_EQ(attributes("link.bmp"), DWORD(FILE_ATTRIBUTE_REPARSE_POINT));
  // Only the link flag is checked here, since there is no target to supply the other attributes.
  EXPECT_EQ(attributes("dangling.bmp") & FILE_ATTRIBUTE_REPARSE_POINT,
            DWORD(FILE_ATTRIBUTE_REPARSE_POINT));
  EXPECT_EQ(attributes("dirlink"), DWORD(FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));

  std::vector<std::string> directories;
  WIN32_FIND_DATA data;
  HANDLE search = FindFirstFileEx(dir.Join("*.*").c_str(), FindExInfoBasic, &data,
                                  FindExSearchLimitToDirectories, nullptr, 0);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do {
    // Only entries with the directory flag are collected, so the final list does not tell whether
    // others came through. The check on a.bmp covers that for a plain file.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) directories.push_back(data.cFileName);
    EXPECT_NE(std::string(data.cFileName), "a.bmp");
  } while (FindNextFile(search, &data));
  EXPECT_TRUE(FindClose(search));
  EXPECT_EQ(directories, (std::vector<std::string>{".", "..", ".git", "dirlink", "Sub.gif"}));
}

TEST_F(KernelFindFileTest, ReportsSizeAndNoMatchErrors) {
  WIN32_FIND_DATA data;
  // A pattern without wildcards finds just the file of that name, so the next call must report the
  // end.
  HANDLE search = FindFirstFile(dir.Join("a.bmp").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.nFileSizeLow, 4u);
  EXPECT_FALSE(FindNextFile(search, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(search));
  EXPECT_FALSE(FindClose(search));  // a closed handle is refused, not used

  // A folder that exists but holds no match gives "file not found"; a missing folder on the way
  // gives "path not found".
  struct Case {
    std::string pattern;
    DWORD error;
  } cases[] = {{dir.Join("*.jpg"), ERROR_FILE_NOT_FOUND},
               {dir.Join(""), ERROR_FILE_NOT_FOUND},
               {dir.Join("missing/*.*"), ERROR_PATH_NOT_FOUND}};
  for (const Case& c : cases) {
    EXPECT_EQ(FindFirstFile(c.pattern.c_str(), &data), INVALID_HANDLE_VALUE) << c.pattern;
    EXPECT_EQ(GetLastError(), c.error) << c.pattern;
  }
}

TEST_F(KernelFindFileTest, BareNamesSearchTheCurrentDirectory) {
  // The current directory belongs to the whole process, so it is saved here and put back before
  // the names are compared; otherwise a failure would carry over into later tests.
  char old[4096];
  ASSERT_GT(GetCurrentDirectory(sizeof old, old), 0u);
  ASSERT_TRUE(SetCurrentDirectory(dir.path.c_str()));
  std::vector<std::string> names = Names(FindAll("*.BMP"));
  ASSERT_TRUE(SetCurrentDirectory(old));
  EXPECT_EQ(names, std::vector<std::string>{"a.bmp"});
}

}  // namespace
