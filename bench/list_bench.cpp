// The list's file work: a directory search over the tree that scripts/bench.sh makes in
// $TAVIRO_BENCH_INPUTS/t (10000 matching files in 200 directories, with others the pattern
// rejects), and saving and loading a list file of those 10000 entries.
#include "list/list_file.h"
#include "list/list_search.h"
#include "list/picture_list.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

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

// Times the complete search and the building of the list. The option is a global, so each
// benchmark here sets it for itself.
void CreateListRecursive(benchmark::State& state) {
  listOptions.recurseSubdirs = 1;
  for (auto _ : state) {
    if (CreateList("t/", "*.bmp") == nullptr) {
      state.SkipWithError("nothing found");
      break;
    }
    benchmark::DoNotOptimize(pictureList.entries);
  }
  SetEntries(state);
  ReleaseList();
}
BENCHMARK(CreateListRecursive)->Name("list/search/taviro")->Unit(benchmark::kMillisecond);

// The list is built once, untimed; every pass then writes the same entries to the same file name.
void SaveListOf10000(benchmark::State& state) {
  listOptions.recurseSubdirs = 1;
  if (CreateList("t/", "*.bmp") == nullptr) {
    state.SkipWithError("nothing found");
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
BENCHMARK(SaveListOf10000)->Name("list/save/taviro")->Unit(benchmark::kMillisecond);

void LoadListOf10000(benchmark::State& state) {
  listOptions.recurseSubdirs = 1;
  // Makes the file to load from a fresh search, so this benchmark does not depend on the save
  // benchmark having run.
  if (CreateList("t/", "*.bmp") == nullptr || SaveList("loaded.lst", pictureList.entries) != 1) {
    state.SkipWithError("no list to load");
    return;
  }
  for (auto _ : state) {
    // Drops the list of the setup on the first pass and the one loaded before on later passes. The
    // release is part of the measured time.
    ReleaseList();
    if (LoadList("loaded.lst") == nullptr) {
      state.SkipWithError("load failed");
      break;
    }
  }
  // The last list loaded is still held here, so the counter shows how many entries came back from
  // the file.
  SetEntries(state);
  ReleaseList();
}
BENCHMARK(LoadListOf10000)->Name("list/load/taviro")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!EnterInputs()) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
