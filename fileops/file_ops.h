// Copying, moving and trashing a set of picture files, one at a time, each either done whole or
// left as it was, with a record from which the run can be taken back. Window-free: the questions
// (name clashes) and the progress go to the caller's functions.
#pragma once

#include <string>
#include <vector>

#include "platform/kernel/trash.h"
#include "platform/win32.h"

enum class FileOpKind { kCopy, kMove, kDelete };

// What to do where the destination already holds a file of the same name.
enum class ClashAnswer { kReplace, kSkip, kKeepBoth, kCancel };

struct FileOpHandlers {
  // Asked for each clash until it sets *forAll; none: every clash is skipped.
  ClashAnswer (*clash)(void* context, const char* source, const char* target,
                       bool* forAll) = nullptr;
  // Told before each file (done files so far, all files, the file's name); false stops the run
  // before that file.
  bool (*progress)(void* context, int done, int total, const char* name) = nullptr;
  void* context = nullptr;
};

enum class FileOpStatus { kNotStarted, kDone, kSkipped, kFailed };

struct FileOpItem {
  std::string source;
  std::string target;  // where the file is now (copy or move); empty for a delete
  FileOpStatus status = FileOpStatus::kNotStarted;
  std::string reason;     // why it failed
  bool replaced = false;  // the target replaced a file of that name
  bool acrossDevices = false;
  TrashedFile trashed;  // delete: where it went
};

struct FileOpRun {
  FileOpKind kind = FileOpKind::kCopy;
  std::string destination;  // folder, for copy and move
  std::vector<FileOpItem> items;
  bool cancelled = false;  // stopped by a Cancel answer or the progress function
  std::string refused;     // why nothing was started (the destination is no folder)
};

// Runs the operation over the sources, in order. A failure of one file is recorded in its item
// and the rest go on.
FileOpRun RunFileOp(FileOpKind kind, const std::vector<std::string>& sources,
                    const char* destination, const FileOpHandlers& handlers);

// "31 moved, 3 failed: a.jpg (read-only), ..." (at most max failures named, then "...").
std::string FileOpSummary(const FileOpRun& run, size_t maxNamed = 8);

// Takes a run back, last file first: copies removed (where the copy and its source are still
// there, of the same size, and it replaced nothing), moved files moved back, trashed files
// restored. Files no longer where the run left them are left alone, said in the summary.
struct UndoOutcome {
  int undone = 0;
  std::vector<std::string> notUndone;  // "NAME (reason)"
  std::string summary;                 // "3 moves undone, 1 not: a.jpg (not where it was moved)"
  std::vector<const FileOpItem*> undoneItems;
};
UndoOutcome UndoFileOp(const FileOpRun& run);

// The text of a Win32 error code for the summaries ("the disk is full").
const char* FileErrorReason(DWORD error);
