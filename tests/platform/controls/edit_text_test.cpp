// The editing rules of a single-line field: insertion with the limit, deletion, selection.
#include "platform/controls/edit_text.h"

#include <gtest/gtest.h>

namespace {

using namespace taviro::ctl;

// Sets the fields directly, with no clamping or limit check, so a test can start from any state.
// An anchor above the caret gives a selection made backwards.
EditText Make(const char* text, size_t anchor, size_t caret, size_t limit = kDefaultEditLimit) {
  EditText e;
  e.text = text;
  e.anchor = anchor;
  e.caret = caret;
  e.limit = limit;
  return e;
}

// The one caretAfter value is checked against both caret and anchor, so every row also demands
// that the selection has collapsed after the insertion.
struct InsertCase {
  const char* text;
  size_t anchor, caret, limit;
  const char* insert;
  const char* expected;
  size_t caretAfter;
  bool truncated;
};

class InsertTest : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertTest, ReplacesTheSelection) {
  const InsertCase& c = GetParam();
  EditText e = Make(c.text, c.anchor, c.caret, c.limit);
  EditChange change = ReplaceSelection(e, c.insert, true);
  EXPECT_EQ(e.text, c.expected);
  EXPECT_EQ(e.caret, c.caretAfter);
  EXPECT_EQ(e.anchor, c.caretAfter);
  EXPECT_EQ(change.truncated, c.truncated);
  EXPECT_EQ(e.modified, change.changed);
}

// In the row "replace, cut", removing "ab" leaves three characters. The limit of 5 then has room
// for two, so "xy" goes in before "cde", the caret lands at 2 and the lost "z" sets truncated.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertTest,
    ::testing::Values(InsertCase{"", 0, 0, 100, "abc", "abc", 3, false},
                      InsertCase{"hello", 5, 0, 100, "X", "X", 1, false},        // over all
                      InsertCase{"hello", 1, 3, 100, "EE", "hEElo", 3, false},   // middle
                      InsertCase{"abc", 3, 3, 5, "defg", "abcde", 5, true},      // the limit cuts
                      InsertCase{"abcde", 5, 5, 5, "f", "abcde", 5, true},       // full
                      InsertCase{"abcde", 0, 2, 5, "xyz", "xycde", 2, true},     // replace, cut
                      InsertCase{"ab", 2, 2, 100, "c\r\nd", "abc", 3, false}));  // one line only

// The field is full, but all five characters are selected. Room counted before their removal would
// be zero and nothing would go in.
TEST(EditTextTest, LimitIsMeasuredAfterTheSelectionGoes) {
  EditText e = Make("abcde", 0, 5, 5);
  EXPECT_TRUE(ReplaceSelection(e, "12345", true).changed);
  EXPECT_EQ(e.text, "12345");
}

// The flag picks the direction: false removes before the caret, true after it. From "abcd" at 2,
// backspace takes "b" and the caret falls to 1; delete then takes "c" and the caret stays.
TEST(EditTextTest, BackspaceAndDeleteRemoveOneCharacterOrTheSelection) {
  EditText e = Make("abcd", 2, 2);
  EXPECT_TRUE(DeleteCharacter(e, false).changed);
  EXPECT_EQ(e.text, "acd");
  EXPECT_EQ(e.caret, 1u);
  EXPECT_TRUE(DeleteCharacter(e, true).changed);
  EXPECT_EQ(e.text, "ad");
  // A backward selection over "bc". It goes as a whole whatever the direction, and the caret ends
  // at its lower end.
  e = Make("abcd", 3, 1);
  DeleteCharacter(e, true);
  EXPECT_EQ(e.text, "ad");
  EXPECT_EQ(e.caret, 1u);
  // Nothing to delete at either end: no change, no modified flag.
  e = Make("ab", 0, 0);
  EXPECT_FALSE(DeleteCharacter(e, false).changed);
  e.caret = e.anchor = 2;
  EXPECT_FALSE(DeleteCharacter(e, true).changed);
  EXPECT_FALSE(e.modified);
}

TEST(EditTextTest, SetTextIgnoresTheLimitAndClearsTheModifiedFlag) {
  EditText e = Make("x", 1, 1, 3);
  e.modified = true;
  SetEditText(e, "longer than three");
  EXPECT_EQ(e.text, "longer than three");
  EXPECT_FALSE(e.modified);
  EXPECT_EQ(e.caret, 0u);
}

// An end of -1 means the end of the text, while a start of -1 drops the selection. Positions past
// the text are cut to its length, so 99 becomes 5 in "hello".
TEST(EditTextTest, SelectionMessagesClampAndKeepTheirDirection) {
  EditText e = Make("hello", 0, 0);
  SetSelection(e, 0, -1);
  EXPECT_EQ(SelectedText(e), "hello");
  SetSelection(e, 4, 1);  // caret at the end given last
  EXPECT_EQ(e.caret, 1u);
  EXPECT_EQ(SelectionStart(e), 1u);
  EXPECT_EQ(SelectionEnd(e), 4u);
  SetSelection(e, -1, 0);  // deselect, caret stays
  EXPECT_FALSE(HasSelection(e));
  EXPECT_EQ(e.caret, 1u);
  SetSelection(e, 2, 99);
  EXPECT_EQ(e.caret, 5u);
}

// Word moves stop at the first letter of a word: from 11 back to 6, where "world" starts, then to
// 0. Going right from 0 skips the space too and also gives 6.
TEST(EditTextTest, ShiftMovesKeepTheAnchor) {
  EditText e = Make("hello world", 0, 0);
  MoveCaret(e, 5, true);
  EXPECT_EQ(SelectedText(e), "hello");
  MoveCaret(e, 99, false);
  EXPECT_EQ(e.caret, 11u);
  EXPECT_FALSE(HasSelection(e));
  EXPECT_EQ(WordLeft(e, 11), 6u);
  EXPECT_EQ(WordLeft(e, 6), 0u);
  EXPECT_EQ(WordRight(e, 0), 6u);
}

}  // namespace
