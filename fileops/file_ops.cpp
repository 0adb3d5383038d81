/*
 * Copies, moves or trashes files one by one and keeps a record from which the run can be summed up
 * or taken back. RunFileOp makes one item per source, checks the folder, settles a name clash and
 * hands the file to CopyInto, MoveTo or MoveToTrash. MoveTo falls back on CopyInto when a rename
 * can't cross file systems. FileOpSummary and UndoFileOp then work from the record alone, so
 * target, replaced and trashed must be filled in for each file that was done. Win32 errors are
 * read straight after the failing call, before any cleanup can overwrite them.
 */
#include "fileops/file_ops.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/kernel/file_copy.h"
#include "platform/kernel/file_move.h"
#include "platform/path_separator.h"

namespace {

std::string NameOf(const std::string& path) {
  size_t slash = path.find_last_of(PATH_SEPARATOR);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A bare name gives ".", and "/a.jpg" gives an empty folder, to which Join puts the separator
// back.
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of(PATH_SEPARATOR);
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string Join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == PATH_SEPARATOR) return folder + name;
  return folder + PATH_SEPARATOR + name;
}

// True for a folder as well, so a folder of the same name counts as a clash.
bool Exists(const std::string& path) {
  return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so it must be ruled out before
// that bit is tested.
bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The same file under two names: the same folder (by its full path) and the same name.
bool SamePlace(const std::string& a, const std::string& b) {
#ifdef _WIN32
  char fullA[MAX_PATH], fullB[MAX_PATH];
#else
  char fullA[PATH_MAX], fullB[PATH_MAX];
#endif
#ifdef _WIN32
  if (GetFullPathNameA(a.c_str(), MAX_PATH, fullA, nullptr) == 0 ||
      GetFullPathNameA(b.c_str(), MAX_PATH, fullB, nullptr) == 0)
    return a == b;
  return lstrcmpiA(fullA, fullB) == 0;
#else
  // realpath needs a path that exists, and the target usually doesn't yet, so the folders are
  // resolved and the names compared separately.
  if (realpath(FolderOf(a).c_str(), fullA) == nullptr ||
      realpath(FolderOf(b).c_str(), fullB) == nullptr)
    return a == b;
  return std::string(fullA) == fullB && NameOf(a) == NameOf(b);
#endif
}

// NAME (2).EXT, NAME (3).EXT, ...: the first that is free.
std::string KeepBothName(const std::string& target) {
  std::string folder = FolderOf(target), name = NameOf(target);
  std::string stem = name, extension;
  size_t dot = name.find_last_of('.');
  // A dot in first place starts a hidden name, not an extension: ".photo" becomes ".photo (2)",
  // while "a.b.jpg" becomes "a.b (2).jpg".
  if (dot != std::string::npos && dot > 0) {
    stem = name.substr(0, dot);
    extension = name.substr(dot);
  }
  for (int n = 2;; ++n) {
    std::string candidate = Join(folder, stem + " (" + std::to_string(n) + ")" + extension);
    if (!Exists(candidate)) return candidate;
  }
}

// A text in what wins over the error code; callers that give one pass a code that is not looked
// at, or 0.
void Fail(FileOpItem* item, DWORD error, const char* what = nullptr) {
  item->status = FileOpStatus::kFailed;
  item->reason = what != nullptr ? what : FileErrorReason(error);
}

// A copy under a temporary name beside the target, flushed, then renamed to the target (over it
// only where replace is set). A kill leaves the temporary file, never a cut target.
bool CopyInto(const std::string& source, const std::string& target, bool replace, DWORD* error) {
  std::string folder = FolderOf(target), name = NameOf(target);
  std::string temporary;
  // Another file may hold the temporary name, so the tries go on with ".a.jpg.taviro-part", then
  // "-part2", up to 100. Any other error ends the loop at once, since a new name would not help.
  for (int n = 1;; ++n) {
    temporary = Join(folder, "." + name + ".taviro-part" + (n > 1 ? std::to_string(n) : ""));
    if (CopyFileFlushed(source.c_str(), temporary.c_str())) break;
    *error = GetLastError();
    if (*error != ERROR_ALREADY_EXISTS || n >= 100) return false;
  }
  unsigned long long sourceSize = 0, copySize = 1;
  if (!FileSizeOf(source.c_str(), &sourceSize) || !FileSizeOf(temporary.c_str(), &copySize) ||
      sourceSize != copySize) {
    DeleteFile(temporary.c_str());
    *error = ERROR_WRITE_FAULT;
    return false;
  }
  // The error is fetched before DeleteFile, which may set its own.
  if (!MoveFileReplacing(temporary.c_str(), target.c_str(), replace)) {
    *error = GetLastError();
    DeleteFile(temporary.c_str());
    return false;
  }
  return true;
}

// A rename within the file system; across file systems a flushed copy checked by size, then the
// source removed (and the copy taken back where the source cannot go, unless it replaced a file).
bool MoveTo(const std::string& source, const std::string& target, bool replace, bool* across,
            DWORD* error) {
  *across = false;
  if (MoveFileReplacing(source.c_str(), target.c_str(), replace)) return true;
  *error = GetLastError();
  // Only a crossing of file systems is worth a copy; after any other error the copy is not tried
  // and the source stays put.
  if (*error != ERROR_NOT_SAME_DEVICE) return false;
  *across = true;
  if (!CopyInto(source, target, replace, error)) return false;
  if (DeleteFile(source.c_str())) return true;
  *error = GetLastError();
  // With replace set the old target is already gone, so the copy stays and both names still hold a
  // file.
  if (!replace) DeleteFile(target.c_str());
  return false;
}

const char* Verb(FileOpKind kind) {
  switch (kind) {
    case FileOpKind::kCopy:
      return "copied";
    case FileOpKind::kMove:
      return "moved";
    default:
      return "sent to the trash";
  }
}

// With maxNamed 2, the names a, b and c give "a, b, ...".
std::string NamedList(const std::vector<std::string>& names, size_t maxNamed) {
  std::string text;
  for (size_t i = 0; i < names.size() && i < maxNamed; ++i) text += (i ? ", " : "") + names[i];
  if (names.size() > maxNamed) text += ", ...";
  return text;
}

}  // namespace

// The result is a string literal, so it stays valid for the whole program. Codes without a case of
// their own, 0 included, get the general text.
const char* FileErrorReason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return "not found";
    case ERROR_ACCESS_DENIED:
      return "access denied or read-only";
    case ERROR_DISK_FULL:
      return "the disk is full";
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return "a file of that name is in the way";
    case ERROR_NOT_SUPPORTED:
      return "no trash can take it";
    case ERROR_NOT_ENOUGH_MEMORY:
      return "out of memory";
    case ERROR_WRITE_FAULT:
      return "the copy could not be written whole";
    default:
      return "the system refused it";
  }
}

FileOpRun RunFileOp(FileOpKind kind, const std::vector<std::string>& sources,
                    const char* destination, const FileOpHandlers& handlers) {
  FileOpRun run;
  run.kind = kind;
  // All items are made before any work, so a refused or cancelled run still lists the files it
  // didn't reach as kNotStarted.
  for (const std::string& source : sources) {
    FileOpItem item;
    item.source = source;
    run.items.push_back(item);
  }
  if (kind != FileOpKind::kDelete) {
    run.destination = destination != nullptr ? destination : "";
    if (!IsFolder(run.destination)) {
      run.refused = "the folder " + run.destination + " does not exist";
      return run;
    }
  }
  // Once the clash handler sets forAll, its answer is kept in lasting and the handler isn't asked
  // again in this run.
  bool haveAnswer = false;
  ClashAnswer lasting = ClashAnswer::kSkip;
  const int total = static_cast<int>(run.items.size());
  for (int i = 0; i < total; ++i) {
    FileOpItem& item = run.items[i];
    // The count passed is the item's index, so failed and skipped files are in it: three files
    // report 0, 1 and 2.
    if (handlers.progress != nullptr &&
        !handlers.progress(handlers.context, i, total, NameOf(item.source).c_str())) {
      run.cancelled = true;
      break;
    }
    DWORD attributes = GetFileAttributes(item.source.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      Fail(&item, ERROR_FILE_NOT_FOUND);
      continue;
    }
    // This comes before the delete branch, so a folder is not sent to the trash either.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      Fail(&item, 0, "a folder, not a picture file");
      continue;
    }
    if (kind == FileOpKind::kDelete) {
      // MoveToTrash fills item.trashed, which UndoFileOp later hands to RestoreFromTrash.
      if (MoveToTrash(item.source.c_str(), &item.trashed))
        item.status = FileOpStatus::kDone;
      else
        Fail(&item, GetLastError());
      continue;
    }
    std::string target = Join(run.destination, NameOf(item.source));
    // Must come before the clash check: otherwise the file would clash with itself, and a Replace
    // answer would write it over itself.
    if (SamePlace(item.source, target)) {
      Fail(&item, 0, "already in that folder");
      continue;
    }
    bool replace = false;
    if (Exists(target)) {
      ClashAnswer answer = lasting;
      if (!haveAnswer) {
        bool forAll = false;
        answer = handlers.clash != nullptr ? handlers.clash(handlers.context, item.source.c_str(),
                                                            target.c_str(), &forAll)
                                           : ClashAnswer::kSkip;
        if (forAll) {
          haveAnswer = true;
          lasting = answer;
        }
      }
      // The current item stays kNotStarted and is counted as such in the summary; files already
      // done stay done.
      if (answer == ClashAnswer::kCancel) {
        run.cancelled = true;
        break;
      }
      if (answer == ClashAnswer::kSkip) {
        item.status = FileOpStatus::kSkipped;
        continue;
      }
      // replace stays false here, so a file that takes the free name in the meantime is not
      // overwritten. A new name also works beside a folder, which is why the folder check comes
      // after.
      if (answer == ClashAnswer::kKeepBoth) {
        target = KeepBothName(target);
      } else if (IsFolder(target)) {
        Fail(&item, 0, "a folder of that name is in the way");
        continue;
      } else {
        replace = true;
      }
    }
    DWORD error = 0;
    bool done = kind == FileOpKind::kCopy
                    ? CopyInto(item.source, target, replace, &error)
                    : MoveTo(item.source, target, replace, &item.acrossDevices, &error);
    // target and replaced are set only on success; undo relies on both.
    if (done) {
      item.status = FileOpStatus::kDone;
      item.target = target;
      item.replaced = replace;
    } else {
      Fail(&item, error);
    }
  }
  return run;
}

// A run of five files might give "3 moved, 1 skipped, 1 failed: a.jpg (access denied or
// read-only)." The failure count covers all failures, even those beyond maxNamed.
std::string FileOpSummary(const FileOpRun& run, size_t maxNamed) {
  if (!run.refused.empty()) return "Nothing done: " + run.refused + ".";
  int done = 0, skipped = 0, left = 0;
  std::vector<std::string> failed;
  for (const FileOpItem& item : run.items) {
    if (item.status == FileOpStatus::kDone) ++done;
    if (item.status == FileOpStatus::kSkipped) ++skipped;
    if (item.status == FileOpStatus::kNotStarted) ++left;
    if (item.status == FileOpStatus::kFailed)
      failed.push_back(NameOf(item.source) + " (" + item.reason + ")");
  }
  std::string text = std::to_string(done) + " " + Verb(run.kind);
  if (skipped > 0) text += ", " + std::to_string(skipped) + " skipped";
  if (left > 0) text += ", " + std::to_string(left) + " not started (cancelled)";
  if (!failed.empty())
    text += ", " + std::to_string(failed.size()) + " failed: " + NamedList(failed, maxNamed);
  return text + ".";
}

UndoOutcome UndoFileOp(const FileOpRun& run) {
  UndoOutcome outcome;
  // Last first, because a later file may have replaced an earlier one. If x/a.jpg and then y/a.jpg
  // were moved to d/a.jpg, the file there now came from y; going forwards would put it in x.
  for (auto it = run.items.rbegin(); it != run.items.rend(); ++it) {
    const FileOpItem& item = *it;
    if (item.status != FileOpStatus::kDone) continue;
    std::string name = NameOf(item.source);
    const char* why = nullptr;
    DWORD error = 0;
    if (run.kind == FileOpKind::kCopy) {
      // A copy is deleted only while its source can still be read and has the same size; if the
      // source is gone, the copy may be the last one left.
      unsigned long long sourceSize = 0, copySize = 1;
      if (item.replaced)
        why = "it replaced a file, which is gone";
      else if (!FileSizeOf(item.target.c_str(), &copySize))
        why = "the copy is gone";
      else if (!FileSizeOf(item.source.c_str(), &sourceSize) || sourceSize != copySize)
        why = "the copy is no longer the same as its source";
      else if (!DeleteFile(item.target.c_str()))
        error = GetLastError();
    } else if (run.kind == FileOpKind::kMove) {
      // The old place must be free, and replace is false, so a file that turns up there after the
      // check isn't overwritten.
      bool across = false;
      if (!Exists(item.target))
        why = "not where it was moved";
      else if (Exists(item.source))
        why = "a file is in its old place";
      else if (DWORD moveError = 0; !MoveTo(item.target, item.source, false, &across, &moveError))
        error = moveError;
    } else {
      if (!RestoreFromTrash(item.trashed)) error = GetLastError();
    }
    if (why == nullptr && error == 0) {
      ++outcome.undone;
      // Points into run.items, so the run must outlive the outcome and its items must not be
      // changed meanwhile.
      outcome.undoneItems.push_back(&item);
    } else {
      outcome.notUndone.push_back(name + " (" + (why != nullptr ? why : FileErrorReason(error)) +
                                  ")");
    }
  }
  const char* noun = run.kind == FileOpKind::kCopy   ? "copies removed"
                     : run.kind == FileOpKind::kMove ? "moved back"
                                                     : "restored from the trash";
  // For example "2 copies removed, 1 not undone: a.jpg (the copy is gone)."
  outcome.summary = std::to_string(outcome.undone) + " " + noun;
  if (!outcome.notUndone.empty())
    outcome.summary += ", " + std::to_string(outcome.notUndone.size()) +
                       " not undone: " + NamedList(outcome.notUndone, 8);
  outcome.summary += ".";
  return outcome;
}
