// Between the file writer's shared commit and its two system forms.
#pragma once

#include <string>

// Writes text as the whole of the file at path, by the routes of this system; false with the
// last error set when the file keeps its old text (or a copy of it was kept: KeepCopyName).
bool ReplaceWholeFile(const std::string& path, const std::string& text);
// Names the copy of the old text that a failed save in place kept, for KeptCopyOfOldText.
void KeepCopyName(const std::string& path);
