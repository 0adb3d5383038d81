#include "list/list_file.h"

#include "list/host.h"
#include "list/record_reader.h"
#include "platform/kernel/regular_file.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

const char* const kSignature = "{TV_QX}";
const char* const kLineEnd = "\r\n";
constexpr size_t kLoadBlock = 1 << 18;
constexpr size_t kProbeBlock = 4096;

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// Record 2 carries the signature: ";$" and then exactly "{TV_QX}".
bool IsSignature(const char* text, size_t length) {
  const size_t signature = std::strlen(kSignature);
  return length == 2 + signature && text[1] == '$' &&
         std::memcmp(text + 2, kSignature, signature) == 0;
}

// A copy of length characters in the pool, NUL-terminated, or none when memory ran out.
char* PoolCopy(const char* text, size_t length) {
  char* copy = AllocateString(length + 1);
  if (copy != nullptr) {
    std::memcpy(copy, text, length);
    copy[length] = '\0';
  }
  return copy;
}

// Gives up a load: the pool and both arrays go, and there is no list.
ListEntry* AbandonLoad(ListBlocks* blocks) {
  FreeListBlocks(blocks);
  ReleaseList();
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
  // The whole text's room at once, so that it is not moved as it grows.
  size_t total = 0;
  for (int i = 0; entries[i] != nullptr; ++i) {
    total += strnlen(entries[i], kEntryTextMax) + 3;
    if (comments != nullptr && comments[i] != nullptr) total += strnlen(comments[i], kCommentMax);
  }
  if (!file.Reserve(total)) return 0;
  std::string line;
  for (int i = 0; entries[i] != nullptr; ++i) {
    const size_t length = strnlen(entries[i], kEntryTextMax);
    const char* comment = comments != nullptr && comments[i] != nullptr && comments[i][0] != '\0'
                              ? comments[i]
                              : nullptr;
    const size_t commentLength = comment != nullptr ? strnlen(comment, kCommentMax) : 0;
    line.assign(entries[i], length);
    if (comment != nullptr) {
      line += '|';
      line.append(comment, commentLength);
    }
    // A line break inside a text would split the entry when it is read back.
    if (std::memchr(line.data(), '\r', line.size()) || std::memchr(line.data(), '\n', line.size()))
      for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    line += kLineEnd;
    if (!file.Write(line.data(), line.size())) return 0;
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
  RecordReader reader(file.get(), kLoadBlock);
  ListBlocks blocks;
  if (!reader.Ready() || !AllocateListBlocks(&blocks)) return AbandonLoad(&blocks);

  int32_t count = 0, dropped = 0;
  int records = 0;
  bool signature = false, confirmed = false;
  ListRecord record;
  while (reader.Next(&record)) {
    ++records;
    if (records > 2 && !signature && !confirmed) {
      if (!AskYesNo("TAVIRO signature not found!|Continue loading?")) return AbandonLoad(&blocks);
      confirmed = true;
    }
    size_t textLength = record.textLength;
    const size_t commentLength = record.commentLength;
    if (textLength == 0) continue;
    if (record.text[0] == ';') {
      if (records == 2 && IsSignature(record.text, textLength)) signature = true;
      continue;
    }
    // Every entry has its four tag characters; missing ones read as clear.
    for (; textLength < static_cast<size_t>(kTagCount); ++textLength) record.text[textLength] = ' ';
    char* entry = GrowListBlocks(&blocks, count) ? PoolCopy(record.text, textLength) : nullptr;
    char* note =
        entry != nullptr && commentLength > 0 ? PoolCopy(record.comment, commentLength) : nullptr;
    if (entry == nullptr || (commentLength > 0 && note == nullptr)) {  // out of memory
      ++dropped;
      break;
    }
    blocks.entries[count] = entry;
    blocks.comments[count] = note;
    ++count;
  }
  // The entry lines that found no room are counted, so that the cut can be reported and the
  // shorter list is not written over the file unasked.
  if (dropped > 0) {
    while (reader.Next(&record)) {
      char c = record.first;
      if (c != '\0' && c != ';' && c != '|') ++dropped;
    }
  }
  // A read error is not an end of file: a list cut short must not pass for the whole list.
  if (reader.Failed()) return AbandonLoad(&blocks);

  AdoptListBlocks(blocks);
  pictureList.count = count;
  pictureList.current = 0;
  pictureList.dirty = false;
  pictureList.cutFrom = dropped > 0 ? count + dropped : 0;
  return blocks.entries;
}

bool HasListSignature(const char* path) {
  if (path == nullptr) return false;
  std::unique_ptr<FILE, FileCloser> file(OpenRegularFile(path));
  if (file == nullptr) return false;
  RecordReader reader(file.get(), kProbeBlock);
  ListRecord record;
  if (!reader.Ready() || !reader.Next(&record) || !reader.Next(&record)) return false;
  return record.textLength > 0 && record.text[0] == ';' &&
         IsSignature(record.text, record.textLength);
}
