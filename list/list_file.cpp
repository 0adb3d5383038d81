#include "list/list_file.h"

#include "list/host.h"
#include "platform/kernel/regular_file.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

const char* const kSignature = "{TV_QX}";
const char* const kLineEnd = "\r\n";

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// Record 2 carries the signature: ";$" and then exactly "{TV_QX}".
bool IsSignature(const std::string& text) {
  return text.size() >= 9 && text[1] == '$' && text[2] == '{' &&
         text.compare(2, std::string::npos, kSignature) == 0;
}

// A copy of text in the pool, or none when the pool is full.
char* PoolCopy(const std::string& text) {
  char* copy = AllocateString(text.size() + 1);
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// Gives up a load: the pool and both arrays go, and there is no list.
ListEntry* AbandonLoad(ListBlocks* blocks) {
  FreeListBlocks(blocks);
  pictureList.entries = nullptr;
  pictureList.comments = nullptr;
  pictureList.count = 0;
  pictureList.current = 0;
  return nullptr;
}

}  // namespace

bool WriteListHeader(FileReplacement& file) {
  char line[64];
  bool ok = file.Write(";DON'T MODIFY NEXT TWO LINES") && file.Write(kLineEnd);
  std::snprintf(line, sizeof line, ";$%s", kSignature);
  ok = ok && file.Write(line) && file.Write(kLineEnd);
  std::snprintf(line, sizeof line, ";%s%i", "$FLAGS=", 4);
  return ok && file.Write(line) && file.Write(kLineEnd);
}

namespace {

int WriteList(const char* path, ListEntry* entries) {
  FileReplacement file(path);
  if (!WriteListHeader(file)) return 0;
  // The comments belong to the list's own entries only.
  char** comments = entries == pictureList.entries ? pictureList.comments : nullptr;
  std::string line;
  for (int i = 0; i < kListSlots && entries[i] != nullptr; ++i) {
    line.assign(entries[i], strnlen(entries[i], kEntryTextMax));
    if (comments != nullptr && comments[i] != nullptr && comments[i][0] != '\0') {
      line += '|';
      line.append(comments[i], strnlen(comments[i], kCommentMax));
    }
    // A line break inside a text would split the entry when it is read back.
    for (char& c : line)
      if (c == '\r' || c == '\n') c = ' ';
    line += kLineEnd;
    if (!file.Write(line.c_str())) return 0;
  }
  if (!file.Commit()) return 0;
  pictureList.dirty = false;
  return 1;
}

}  // namespace

int SaveList(const char* path, ListEntry* entries) {
  if (entries == nullptr) return 0;
  // The lines are built in strings; without memory for them the save fails as a failed write
  // does (the new file is removed, the old one stays), instead of throwing out of here.
  try {
    return WriteList(path, entries);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

ListEntry* LoadList(const char* path) {
  if (path == nullptr) return nullptr;
  std::unique_ptr<FILE, FileCloser> file(OpenRegularFile(path));
  if (file == nullptr) return nullptr;
  ListBlocks blocks;
  if (!AllocateListBlocks(&blocks)) return AbandonLoad(&blocks);
  ListEntry* entries = blocks.entries;
  char** comments = blocks.comments;

  int count = 0, records = 0, dropped = 0;
  bool signature = false, confirmed = false;
  std::string text, comment;
  // Room for the longest parts at once, so that reading the records allocates nothing more:
  // without that memory the load is given up like any other, and no exception leaves here.
  try {
    text.reserve(kEntryTextMax + 1);
    comment.reserve(kCommentMax + 1);
  } catch (const std::bad_alloc&) {
    return AbandonLoad(&blocks);
  }
  int c = std::fgetc(file.get());
  while (c != EOF && count < pictureList.capacity && count < kListSlots) {
    // One record: the path part up to "|" and the comment part after it, up to CR or LF.
    // Characters beyond a part's room are dropped, so an over-long line stays one record.
    text.clear();
    comment.clear();
    bool inComment = false;
    for (; c != EOF && c != '\r' && c != '\n'; c = std::fgetc(file.get())) {
      if (!inComment && c == '|')
        inComment = true;
      else if (inComment && comment.size() < static_cast<size_t>(kCommentMax))
        comment += static_cast<char>(c);
      else if (!inComment && text.size() < static_cast<size_t>(kEntryTextMax))
        text += static_cast<char>(c);
    }
    // The texts are C strings: a NUL byte of a damaged file ends its part, as it would end the
    // copy, so that no entry is shorter than its four tag characters.
    text.resize(std::strlen(text.c_str()));
    comment.resize(std::strlen(comment.c_str()));
    ++records;
    if (records > 2 && !signature && !confirmed) {
      if (!AskYesNo("TAVIRO signature not found!|Continue loading?")) return AbandonLoad(&blocks);
      confirmed = true;
    }
    while (c == '\r' || c == '\n') c = std::fgetc(file.get());

    if (text.empty()) continue;
    if (text[0] == ';') {
      if (records == 2 && IsSignature(text)) signature = true;
      continue;
    }
    // Every entry has its four tag characters; missing ones read as clear.
    if (text.size() < static_cast<size_t>(kTagCount)) text.resize(kTagCount, ' ');
    char* entry = PoolCopy(text);
    char* note = entry != nullptr && !comment.empty() ? PoolCopy(comment) : nullptr;
    if (entry == nullptr || (!comment.empty() && note == nullptr)) {  // pool exhausted
      ++dropped;
      break;
    }
    entries[count] = entry;
    comments[count] = note;
    ++count;
  }
  // The entry lines that found no room are counted, so that the cut can be reported and the
  // shorter list is not written over the file unasked.
  while (c != EOF) {
    if (c != '\r' && c != '\n' && c != ';' && c != '|' && c != '\0') ++dropped;
    while (c != EOF && c != '\r' && c != '\n') c = std::fgetc(file.get());
    while (c == '\r' || c == '\n') c = std::fgetc(file.get());
  }
  // A read error is not an end of file: a list cut short must not pass for the whole list.
  if (std::ferror(file.get())) return AbandonLoad(&blocks);

  pictureList.entries = entries;
  pictureList.comments = comments;
  pictureList.count = count;
  pictureList.current = 0;
  pictureList.dirty = false;
  pictureList.cutFrom = dropped > 0 ? count + dropped : 0;
  return entries;
}

bool HasListSignature(const char* path) {
  if (path == nullptr) return false;
  std::unique_ptr<FILE, FileCloser> file(OpenRegularFile(path));
  if (file == nullptr) return false;
  // The second record, read as LoadList reads records: up to a CR or LF, the path part up to
  // "|"; a run of line ends separates two records.
  std::string text;
  int c = std::fgetc(file.get());
  for (int record = 1; record <= 2 && c != EOF; ++record) {
    text.clear();
    bool inComment = false;
    for (; c != EOF && c != '\r' && c != '\n'; c = std::fgetc(file.get())) {
      if (c == '|') inComment = true;
      if (!inComment && text.size() < static_cast<size_t>(kEntryTextMax))
        text += static_cast<char>(c);
    }
    if (record == 2) return !text.empty() && text[0] == ';' && IsSignature(text);
    while (c == '\r' || c == '\n') c = std::fgetc(file.get());
  }
  return false;
}
