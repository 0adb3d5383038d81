// The text of a single-line edit field with its selection, limit and modified flag, apart from
// any window, so that the editing rules can be checked on their own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace taviro::ctl {

// Windows's default limit of what the user may type into an edit field.
constexpr size_t kDefaultEditLimit = 32767;
constexpr size_t kMaxEditLimit = 0x7FFFFFFE;

struct EditText {
  std::string text;
  size_t anchor = 0;  // the fixed end of the selection
  size_t caret = 0;   // the moving end, where the caret stands
  size_t limit = kDefaultEditLimit;
  bool modified = false;
};

inline size_t SelectionStart(const EditText& e) {
  return e.anchor < e.caret ? e.anchor : e.caret;
}
inline size_t SelectionEnd(const EditText& e) {
  return e.anchor < e.caret ? e.caret : e.anchor;
}
inline bool HasSelection(const EditText& e) {
  return e.anchor != e.caret;
}

struct EditChange {
  bool changed = false;    // the text is different now
  bool truncated = false;  // the limit cut the insertion
};

// Replaces the selection with insert, cut at the first line break (a single line holds none)
// and at the limit. userEdit sets the modified flag when the text changed.
EditChange ReplaceSelection(EditText& e, std::string_view insert, bool userEdit);
// Backspace (forward false) or Delete: removes the selection, else one character.
EditChange DeleteCharacter(EditText& e, bool forward);
// Sets the whole text, whatever the limit; the modified flag is cleared, the caret goes to 0.
void SetEditText(EditText& e, std::string_view text);
// Moves the caret to pos (clamped); extend keeps the anchor (Shift held).
void MoveCaret(EditText& e, size_t pos, bool extend);
// EM_SETSEL: start -1 removes the selection (caret kept); end -1 or beyond means the end.
void SetSelection(EditText& e, long start, long end);
void SelectAll(EditText& e);
std::string SelectedText(const EditText& e);
// The start of the word left of pos, and the start of the next word right of pos.
size_t WordLeft(const EditText& e, size_t pos);
size_t WordRight(const EditText& e, size_t pos);

}  // namespace taviro::ctl
