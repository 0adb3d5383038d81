// A fresh block of a 4000 x 3000 true-colour picture's size, taken and written once, as a
// picture read into new memory is: from the large-block allocator (huge pages where the system
// offers them) against the heap (small pages, each one faulted in and cleared by the kernel).
#include "platform/kernel/large_block.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kBlock = size_t{4000} * 3000 * 3;

void FreshLargeBlock(benchmark::State& state) {
  for (auto _ : state) {
    void* block = NewLargeBlock(kBlock);
    if (!block) {
      state.SkipWithError("no memory");
      break;
    }
    std::memset(block, 0x5A, kBlock);
    benchmark::DoNotOptimize(block);
    benchmark::ClobberMemory();
    FreeLargeBlock(block);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBlock));
}

void FreshHeapBlock(benchmark::State& state) {
  for (auto _ : state) {
    void* block = std::calloc(kBlock, 1);
    if (!block) {
      state.SkipWithError("no memory");
      break;
    }
    std::memset(block, 0x5A, kBlock);
    benchmark::DoNotOptimize(block);
    benchmark::ClobberMemory();
    std::free(block);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBlock));
}

BENCHMARK(FreshLargeBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(FreshHeapBlock)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
