/*
 * Edits a plain string in place, with the selection held as two offsets into it. Insertions and
 * deletions both end in ReplaceSelection, which applies the limit and sets the modified flag,
 * while SetEditText replaces everything and clears that flag. The remaining functions move the
 * offsets or read through them. Positions passed in are clamped to the text, and ReplaceSelection
 * relies on anchor and caret already lying inside it.
 */
#include "platform/controls/edit_text.h"

namespace taviro::ctl {

namespace {

size_t Clamp(const EditText& e, size_t pos) {
  return pos > e.text.size() ? e.text.size() : pos;
}

bool IsWordChar(char c) {
  return c != ' ' && c != '\t';
}

}  // namespace

EditChange ReplaceSelection(EditText& e, std::string_view insert, bool userEdit) {
  EditChange result;
  size_t lineEnd = insert.find_first_of("\r\n");
  if (lineEnd != std::string_view::npos) insert = insert.substr(0, lineEnd);
  size_t start = SelectionStart(e), end = SelectionEnd(e);
  // Selected characters give their room back: with limit 10 and 3 of 8 characters selected, kept
  // is 5 and 5 more fit. Text already past the limit gets room 0 instead of an unsigned wrap.
  size_t kept = e.text.size() - (end - start);
  size_t room = kept >= e.limit ? 0 : e.limit - kept;
  if (insert.size() > room) {
    insert = insert.substr(0, room);
    result.truncated = true;
  }
  if (end == start && insert.empty()) return result;
  e.text.replace(start, end - start, insert);
  e.anchor = e.caret = start + insert.size();
  result.changed = true;
  if (userEdit) e.modified = true;
  return result;
}

EditChange DeleteCharacter(EditText& e, bool forward) {
  // Without a selection the neighbouring character is selected first, so that ReplaceSelection
  // does the removal.
  if (!HasSelection(e)) {
    if (forward) {
      if (e.caret >= e.text.size()) return {};
      e.anchor = e.caret + 1;
    } else {
      if (e.caret == 0) return {};
      e.anchor = e.caret - 1;
    }
  }
  return ReplaceSelection(e, {}, true);
}

void SetEditText(EditText& e, std::string_view text) {
  e.text.assign(text);
  e.anchor = e.caret = 0;
  e.modified = false;
}

void MoveCaret(EditText& e, size_t pos, bool extend) {
  e.caret = Clamp(e, pos);
  if (!extend) e.anchor = e.caret;
}

void SetSelection(EditText& e, long start, long end) {
  if (start < 0) {
    e.anchor = e.caret;
    return;
  }
  size_t length = e.text.size();
  e.anchor = Clamp(e, (size_t)start);
  e.caret = end < 0 ? length : Clamp(e, (size_t)end);
}

void SelectAll(EditText& e) {
  e.anchor = 0;
  e.caret = e.text.size();
}

std::string SelectedText(const EditText& e) {
  return e.text.substr(SelectionStart(e), SelectionEnd(e) - SelectionStart(e));
}

// In "ab cd" from 3, the blank is skipped first and then the word, giving 0.
size_t WordLeft(const EditText& e, size_t pos) {
  pos = Clamp(e, pos);
  while (pos > 0 && !IsWordChar(e.text[pos - 1])) --pos;
  while (pos > 0 && IsWordChar(e.text[pos - 1])) --pos;
  return pos;
}

size_t WordRight(const EditText& e, size_t pos) {
  pos = Clamp(e, pos);
  while (pos < e.text.size() && IsWordChar(e.text[pos])) ++pos;
  while (pos < e.text.size() && !IsWordChar(e.text[pos])) ++pos;
  return pos;
}

}  // namespace taviro::ctl
