#include "list/list_file.h"

#include "list/host.h"
#include "list/list_text.h"
#include "list/record_reader.h"
#include "platform/kernel/regular_file.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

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

// The lines are made in a block of this size, which goes to the file writer whenever it is full:
// a block that stays in the cache instead of a call for every piece of every line.
constexpr size_t kSaveBlock = 1 << 16;
constexpr size_t kLineMax = kEntryTextMax + 1 + kCommentMax + 2;

// Fills block with the lines of entries from *next on, as many as surely fit, and moves *next
// past them; the bytes used. Where repair, a CR or LF inside a text is written as a blank: it
// would split the entry when it is read back.
size_t FillBlock(char* block, ListEntry* entries, char** comments, int* next, bool repair) {
  size_t used = 0;
  int i = *next;
  for (; entries[i] != nullptr && kSaveBlock - used >= kLineMax; ++i) {
    char* line = block + used;
    size_t length = strnlen(entries[i], kEntryTextMax);
    std::memcpy(line, entries[i], length);
    const char* comment = comments != nullptr ? comments[i] : nullptr;
    if (comment != nullptr && comment[0] != '\0') {
      const size_t commentLength = strnlen(comment, kCommentMax);
      line[length] = '|';
      std::memcpy(line + length + 1, comment, commentLength);
      length += 1 + commentLength;
    }
    if (repair)
      for (size_t c = 0; c < length; ++c)
        if (line[c] == '\r' || line[c] == '\n') line[c] = ' ';
    line[length] = '\r';
    line[length + 1] = '\n';
    used += length + 2;
  }
  *next = i;
  return used;
}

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
  std::unique_ptr<char[]> block(new char[kSaveBlock]);
  for (int next = 0; entries[next] != nullptr;) {
    const int first = next;
    size_t used = FillBlock(block.get(), entries, comments, &next, false);
    // Each line has its own CR LF and no more, unless a text holds a line break: one look over
    // the whole block instead of one at every text; the rare block that has one is made again.
    if (CountLineEnds(block.get(), used) != 2 * static_cast<size_t>(next - first)) {
      next = first;
      used = FillBlock(block.get(), entries, comments, &next, true);
    }
    if (!file.Write(block.get(), used)) return 0;
  }
  if (!file.Commit()) return 0;
  pictureList.dirty = false;
  return 1;
}

}  // namespace

int SaveList(const char* path, ListEntry* entries) {
  if (entries == nullptr) return 0;
  // The lines are built in memory; without memory for them the save fails as a failed write
  // does (the new file is removed, the old one stays), instead of throwing out of here.
  try {
    return WriteList(path, entries);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

namespace {

// A load under way: the new list's blocks, the entries kept and the file's records so far.
struct ListLoad {
  ListBlocks blocks;
  int32_t count = 0;
  int32_t dropped = 0;  // entry lines that found no room
  int records = 0;
  int32_t slots = 0;  // where more than the arrays have, what they grow to when they first must
  bool signature = false;
  bool confirmed = false;
};

enum class Taken { kNext, kFull, kRefused };

// One record of the file, its path part text and its comment part comment. Where inPool, both
// are NUL-terminated texts in the new list's pool and are kept where they lie; else they are
// copied there.
Taken TakeRecord(ListLoad* load, char* text, size_t textLength, char* comment, size_t commentLength,
                 bool inPool) {
  ++load->records;
  if (load->records > 2 && !load->signature && !load->confirmed) {
    if (!AskYesNo("TAVIRO signature not found!|Continue loading?")) return Taken::kRefused;
    load->confirmed = true;
  }
  if (textLength == 0) return Taken::kNext;
  if (text[0] == ';') {
    if (load->records == 2 && IsSignature(text, textLength)) load->signature = true;
    return Taken::kNext;
  }
  if (load->count + 1 >= load->blocks.capacity &&
      !GrowListBlocks(&load->blocks, load->count, load->slots))
    return Taken::kFull;
  char* entry = text;
  if (textLength < static_cast<size_t>(kTagCount)) {
    // Every entry has its four tag characters; missing ones read as clear.
    char padded[kTagCount];
    std::memset(padded, ' ', sizeof padded);
    std::memcpy(padded, text, textLength);
    entry = PoolCopy(padded, kTagCount);
  } else if (!inPool) {
    entry = PoolCopy(text, textLength);
  }
  char* note = commentLength == 0 ? nullptr : inPool ? comment : PoolCopy(comment, commentLength);
  if (entry == nullptr || (commentLength > 0 && note == nullptr)) return Taken::kFull;
  load->blocks.entries[load->count] = entry;
  load->blocks.comments[load->count] = note;
  ++load->count;
  return Taken::kNext;
}

bool CountsAsEntryLine(char first) {
  return first != '\0' && first != ';' && first != '|';
}

// The file's whole text in a block of the pool with a byte to spare after it, and its size; none
// where its size cannot be told, the block cannot be had or the file grew while it was read.
// The file is then at its start again, unless a read failed (failed).
char* ReadWholeText(std::FILE* file, size_t* size, bool* failed) {
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  if (std::fseek(file, 0, SEEK_SET) != 0 || length < 0) return nullptr;
  const auto bytes = static_cast<unsigned long>(length);
  if (bytes >= static_cast<size_t>(-1)) return nullptr;
  char* text = AllocatePoolText(bytes + 1);
  if (text == nullptr) return nullptr;
  size_t got = std::fread(text, 1, bytes, file);
  if (std::ferror(file)) {
    *failed = true;
    return nullptr;
  }
  if (got == bytes && std::fgetc(file) != EOF) {
    std::fseek(file, 0, SEEK_SET);
    return nullptr;
  }
  *size = got;
  return text;
}

// About as many slots as a text of size bytes has lines, told from the entries found in its
// first read bytes, so that the arrays need not grow again and again on the way. They are small
// at first all the same: a list file of a few lines needs no more, and memory that runs out as
// they grow cuts the list there.
int32_t SlotsForLines(int32_t entries, size_t read, size_t size) {
  const double estimate =
      static_cast<double>(entries) * static_cast<double>(size) / static_cast<double>(read);
  // An eighth more for lines that run shorter further on.
  const double slots = estimate + estimate / 8 + 16;
  return slots < kListMaxSlots ? static_cast<int32_t>(slots) : kListMaxSlots;
}

// The records of a text read whole, split where they lie. False when the user refused a file
// without the signature.
bool LoadText(ListLoad* load, char* text, size_t size) {
  char* at = text;
  char* end = text + size;
  TextRecord record;
  while (at < end) {
    if (load->slots == 0 && load->count + 1 == load->blocks.capacity)
      load->slots = SlotsForLines(load->count, static_cast<size_t>(at - text), size);
    SplitRecord(&at, end, &record);
    Taken taken = TakeRecord(load, record.text, record.textLength, record.comment,
                             record.commentLength, true);
    if (taken == Taken::kRefused) return false;
    if (taken == Taken::kFull) {  // out of memory
      ++load->dropped;
      while (at < end) {
        SplitRecord(&at, end, &record);
        if (CountsAsEntryLine(record.first)) ++load->dropped;
      }
      break;
    }
  }
  return true;
}

// The records of a file read a block at a time, each copied into the pool: where its whole text
// does not find room at once. False when the user refused or a read failed.
bool LoadStream(ListLoad* load, std::FILE* file) {
  RecordReader reader(file, kLoadBlock);
  if (!reader.Ready()) return false;
  ListRecord record;
  while (reader.Next(&record)) {
    Taken taken = TakeRecord(load, record.text, record.textLength, record.comment,
                             record.commentLength, false);
    if (taken == Taken::kRefused) return false;
    if (taken == Taken::kFull) {
      ++load->dropped;
      while (reader.Next(&record))
        if (CountsAsEntryLine(record.first)) ++load->dropped;
      break;
    }
  }
  // A read error is not an end of file: a list cut short must not pass for the whole list.
  return !reader.Failed();
}

}  // namespace

ListEntry* LoadList(const char* path) {
  if (path == nullptr) return nullptr;
  std::unique_ptr<FILE, FileCloser> file(OpenRegularFile(path));
  if (file == nullptr) return nullptr;
  ListLoad load;
  // The whole text as the new list's pool, and the arrays for its lines; where that cannot be had,
  // the file is read in blocks into a pool of small blocks, which is cut where memory ends.
  ReleaseStringPool();
  size_t size = 0;
  bool failed = false;
  char* text = ReadWholeText(file.get(), &size, &failed);
  if (failed) return AbandonLoad(&load.blocks);
  bool loaded;
  if (text != nullptr && AllocateListArrays(&load.blocks, kListFirstSlots)) {
    loaded = LoadText(&load, text, size);
  } else {
    // A fresh pool: whatever the whole text took goes.
    if (std::fseek(file.get(), 0, SEEK_SET) != 0 || !AllocateListBlocks(&load.blocks))
      return AbandonLoad(&load.blocks);
    loaded = LoadStream(&load, file.get());
  }
  if (!loaded) return AbandonLoad(&load.blocks);

  AdoptListBlocks(load.blocks);
  pictureList.count = load.count;
  pictureList.current = 0;
  pictureList.dirty = false;
  // The entry lines that found no room are counted, so that the cut can be reported and the
  // shorter list is not written over the file unasked.
  pictureList.cutFrom = load.dropped > 0 ? load.count + load.dropped : 0;
  return load.blocks.entries;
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
