// The file dialog's path rules: patterns, typed paths resolved against the shown folder, and
// filter texts.
#include "platform/comdlg/file_dialog_internal.h"

#include <gtest/gtest.h>

namespace {

using namespace taviro::comdlg;

TEST(FileDialogPaths, MatchesPatternsWithoutRegardToCase) {
  // A "*.*" or "x.*" also matches a name without a dot, as is usual on Windows, while "?" needs
  // exactly one character. Patterns are separated by ";", with blanks after it ignored, and the
  // empty piece after a last ";" matches nothing.
  struct Row {
    const char* patterns;
    const char* name;
    bool match;
  } rows[] = {
      {"*.txt", "a.TXT", true},
      {"*.txt", "a.txt.bak", false},
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"a?c.bmp", "ABC.BMP", true},
      {"a?c.bmp", "ac.bmp", false},
      {"*.bmp;*.gif", "x.GIF", true},
      {"*.bmp; *.gif", "x.gif", true},
      {"*.bmp;", "x.gif", false},
      {"", "x", false},
      {"*", "", true},
      {"x.*", "x", true},
  };
  for (const Row& row : rows)
    EXPECT_EQ(MatchesPatterns(row.patterns, row.name), row.match)
        << row.patterns << " " << row.name;
}

TEST(FileDialogPaths, ResolvesTypedPaths) {
  // A relative text is appended to the directory, an absolute one replaces it. Then "." and
  // doubled slashes vanish and ".." removes one part: "/home/u" with "sub/../b.txt" gives
  // "/home/u/b.txt". At the root, ".." has no effect.
  struct Row {
    const char* directory;
    const char* text;
    const char* resolved;
  } rows[] = {
      {"/home/u", "a.txt", "/home/u/a.txt"},
      {"/home/u", "sub/../b.txt", "/home/u/b.txt"},
      {"/home/u", "/etc//x", "/etc/x"},
      {"/home/u", "..", "/home"},
      {"/", "..", "/"},
      {"/home/u", "./.", "/home/u"},
      {"/home/u", "../../../..", "/"},
  };
  for (const Row& row : rows) EXPECT_EQ(ResolvePath(row.directory, row.text), row.resolved);
  EXPECT_EQ(ParentOf("/home/u/a.txt"), "/home/u");
  // The parent of a top-level name is "/", not an empty text.
  EXPECT_EQ(ParentOf("/a"), "/");
  EXPECT_EQ(NameOf("/home/u/a.txt"), "a.txt");
}

TEST(FileDialogPaths, ParsesFilterPairs) {
  // The second NUL is the one the compiler adds to the literal.
  const char filter[] = "Text (*.txt)\0*.txt\0All\0*.*\0";  // ends in two NULs
  auto pairs = ParseFilter(filter);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first, "Text (*.txt)");
  EXPECT_EQ(pairs[1].second, "*.*");
  const char lone[] = "*.*\0";  // a description without a pattern serves as its own pattern
  pairs = ParseFilter(lone);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].second, "*.*");
  // No filter and an empty filter both give no pairs, so callers need no check of their own.
  EXPECT_TRUE(ParseFilter(nullptr).empty());
  EXPECT_TRUE(ParseFilter("").empty());
}

}  // namespace
