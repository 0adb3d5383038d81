// The list's file work and its peers. The directory search runs over the trees that
// scripts/bench.sh makes in $TAVIRO_BENCH_INPUTS: t/ (10000 matching files in 200 directories,
// with others the pattern rejects) and t100k/ (100000 in 2000); the program `find` is its peer
// there. LoadList and SaveList run over list files of 1000 to 1000000 entries made here, against
// reading and splitting the same file in blocks with memchr (into one reused block, and whole
// into fresh memory), and writing the same bytes with the same flushes (a new file, fsync,
// rename, fsync of the folder) from warm memory and from a fresh copy. A filtered search runs
// over a million entries of which only the last passes.
#include "list/list_file.h"
#include "list/list_search.h"
#include "list/picture_list.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The list benchmarks use relative names, so this decides both where t/ is searched and where the
// saved lists are written.
bool EnterInputs() {
  const char* dir = std::getenv("TAVIRO_BENCH_INPUTS");
  return chdir(dir ? dir : "bench-inputs") == 0;
}

// Reads the current list, so it has to be called before ReleaseList.
void SetEntries(benchmark::State& state) {
  state.counters["entries"] = pictureList.count;
}

// A list file of entries entries as a photograph collection gives them: a comment on every tenth,
// tag 3 on the last only. Made once.
std::string ListFile(int entries) {
  std::string path = "lists/" + std::to_string(entries) + ".lst";
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return path;
  mkdir("lists", 0755);
  std::string text = ";DON'T MODIFY NEXT TWO LINES\r\n;${TV_QX}\r\n;$FLAGS=4\r\n";
  char line[128];
  for (int i = 0; i < entries; ++i) {
    std::snprintf(line, sizeof line, "%s/home/user/Pictures/%04d/IMG_%07d.JPG%s%s\r\n",
                  i == entries - 1 ? "+  +" : "+ + ", i / 500, i, i % 10 == 0 ? "|seen " : "",
                  i % 10 == 0 ? "before" : "");
    text += line;
  }
  std::string scratch = path + ".new";
  FILE* file = std::fopen(scratch.c_str(), "wb");
  if (file == nullptr) return {};
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fclose(file) == 0 && ok && std::rename(scratch.c_str(), path.c_str()) == 0;
  return ok ? path : std::string();
}

std::string ReadFile(const std::string& path) {
  std::string text;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return text;
  char block[1 << 16];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
  std::fclose(file);
  return text;
}

const int kSizes[] = {1000, 10000, 100000, 1000000};

std::string SizeName(int entries) {
  return entries >= 1000000 ? std::to_string(entries / 1000000) + "M"
                            : std::to_string(entries / 1000) + "k";
}

void CreateListOver(benchmark::State& state, const char* tree) {
  listOptions.recurseSubdirs = 1;
  for (auto _ : state) {
    if (CreateList(tree, "*.bmp") == nullptr) {
      state.SkipWithError("nothing found");
      break;
    }
    benchmark::DoNotOptimize(pictureList.entries);
  }
  SetEntries(state);
  ReleaseList();
}

void LoadListOf(benchmark::State& state, int entries) {
  std::string path = ListFile(entries);
  for (auto _ : state) {
    ReleaseList();
    if (path.empty() || LoadList(path.c_str()) == nullptr) {
      state.SkipWithError("load failed");
      break;
    }
  }
  SetEntries(state);
  ReleaseList();
}

// The floor of a load: the file read in blocks and split at its line ends with memchr.
void ReadAndSplit(benchmark::State& state, int entries) {
  std::string path = ListFile(entries);
  std::vector<char> block(1 << 18);
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
      state.SkipWithError("no list file");
      break;
    }
    size_t lines = 0, kept = 0, got;
    while ((got = std::fread(block.data(), 1, block.size(), file)) > 0) {
      const char* at = block.data();
      const char* end = at + got;
      while (const char* line = static_cast<const char*>(std::memchr(at, '\n', end - at))) {
        ++lines;
        kept += line - at;
        at = line + 1;
      }
    }
    std::fclose(file);
    benchmark::DoNotOptimize(lines);
    benchmark::DoNotOptimize(kept);
  }
  state.counters["entries"] = entries;
}

// The same with the whole file read into fresh memory, as a load that keeps the text must have
// it (a list's texts are fresh memory at every load).
void ReadFreshAndSplit(benchmark::State& state, int entries) {
  std::string path = ListFile(entries);
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "rb");
    struct stat st {};
    if (file == nullptr || fstat(fileno(file), &st) != 0) {
      if (file != nullptr) std::fclose(file);
      state.SkipWithError("no list file");
      break;
    }
    size_t size = static_cast<size_t>(st.st_size);
    char* text = static_cast<char*>(std::malloc(size + 1));
    size_t got = text != nullptr ? std::fread(text, 1, size, file) : 0;
    std::fclose(file);
    size_t lines = 0;
    const char* at = text;
    const char* end = text + got;
    while (const char* line = static_cast<const char*>(std::memchr(at, '\n', end - at))) {
      ++lines;
      at = line + 1;
    }
    benchmark::DoNotOptimize(lines);
    std::free(text);
  }
  state.counters["entries"] = entries;
}

void SaveListOf(benchmark::State& state, int entries) {
  std::string path = ListFile(entries);
  ReleaseList();
  if (path.empty() || LoadList(path.c_str()) == nullptr) {
    state.SkipWithError("no list to save");
    return;
  }
  for (auto _ : state) {
    if (SaveList("saved.lst", pictureList.entries) != 1) {
      state.SkipWithError("save failed");
      break;
    }
  }
  SetEntries(state);
  ReleaseList();
}

// Writes text to a new file beside written.lst, flushes it, renames it over that one and flushes
// the folder: the flushes of a save.
bool WriteReplacing(const char* text, size_t size) {
  int fd = open(".written.lst.new", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size) && fsync(fd) == 0;
  ok = fd >= 0 && close(fd) == 0 && ok && rename(".written.lst.new", "written.lst") == 0;
  int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return folder >= 0 && fsync(folder) == 0 && close(folder) == 0 && ok;
}

// The floor of a save: the same bytes, kept in warm memory, written with the same flushes.
void WriteSameBytes(benchmark::State& state, int entries) {
  const std::string text = ReadFile(ListFile(entries));
  for (auto _ : state) {
    if (!WriteReplacing(text.data(), text.size())) {
      state.SkipWithError("write failed");
      break;
    }
  }
  state.counters["entries"] = entries;
}

// The same with the bytes first copied into fresh memory, as a save that gathers the whole text
// before it writes it (so that a failure leaves the old file) has them.
void WriteFreshBytes(benchmark::State& state, int entries) {
  const std::string text = ReadFile(ListFile(entries));
  for (auto _ : state) {
    char* fresh = static_cast<char*>(std::malloc(text.size() + 1));
    if (fresh != nullptr) std::memcpy(fresh, text.data(), text.size());
    const bool ok = fresh != nullptr && WriteReplacing(fresh, text.size());
    std::free(fresh);
    if (!ok) {
      state.SkipWithError("write failed");
      break;
    }
  }
  state.counters["entries"] = entries;
}

// A step under the filter through a million entries where only the last one passes: the search
// a Next takes from the first entry.
void FilteredSearch(benchmark::State& state) {
  ReleaseList();
  std::string path = ListFile(1000000);
  if (path.empty() || LoadList(path.c_str()) == nullptr) {
    state.SkipWithError("no list");
    return;
  }
  ListOptions saved = listOptions;
  listOptions = ListOptions{{0, 0, 0, 1}, 1, 1};
  for (auto _ : state) {
    int found = -1;
    for (int i = 0; pictureList.entries[i] != nullptr; ++i) {
      if (EntryPassesFilter(&pictureList.entries[i])) {
        found = i;
        break;
      }
    }
    if (found != pictureList.count - 1) {
      state.SkipWithError("the last entry was not found");
      break;
    }
    benchmark::DoNotOptimize(found);
  }
  listOptions = saved;
  SetEntries(state);
  ReleaseList();
}

void Register() {
  benchmark::RegisterBenchmark("list/search/taviro", CreateListOver, "t/")
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("list/search100k/taviro", CreateListOver, "t100k/")
      ->Unit(benchmark::kMillisecond);
  for (int entries : kSizes) {
    const std::string size = SizeName(entries);
    benchmark::RegisterBenchmark(("list/load/" + size + "/taviro").c_str(), LoadListOf, entries)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("list/load/" + size + "/split").c_str(), ReadAndSplit, entries)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("list/load/" + size + "/split-fresh").c_str(), ReadFreshAndSplit,
                                 entries)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("list/save/" + size + "/taviro").c_str(), SaveListOf, entries)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("list/save/" + size + "/write").c_str(), WriteSameBytes, entries)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("list/save/" + size + "/write-fresh").c_str(), WriteFreshBytes,
                                 entries)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("list/filter/1M/taviro", FilteredSearch)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  if (!EnterInputs()) return 1;
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
