// The profile store: a checkpoint flush of a few changed entries and of the whole
// profile, reads from the buffered map, and opening a saved profile (integrity check
// included). Runs on the build machine's disk with synchronous=FULL.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/key_value_store.h"
#include "support/alloc_counter.h"

namespace {

using ls::engine::KeyValueStore;
namespace fs = std::filesystem;

// About the size of a real profile: two scrambled copies of a few hundred entries.
constexpr int kProfileEntries = 600;

std::string Key(int i) { return "k" + std::to_string(i * 7919 % 100000) + "xq3"; }
std::string Value(int i, int round) { return std::to_string(i * 31 + round) + "Zy8Q2kLm0pAaBbCc"; }

struct Folder {
  Folder() {
    std::string tmpl = (fs::temp_directory_path() / "ls_bench_store_XXXXXX").string();
    path = mkdtemp(tmpl.data()) ? tmpl : std::string(".");
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

std::unique_ptr<KeyValueStore> OpenFilled(const fs::path& file) {
  auto s = ls::engine::OpenSqliteStore(file);
  if (!s.ok()) return nullptr;
  for (int i = 0; i < kProfileEntries; ++i) s.value()->Set(Key(i), Value(i, 0));
  if (!s.value()->Flush().ok()) return nullptr;
  return std::move(s.value());
}

void BM_StoreFlush(benchmark::State& state) {
  Folder folder;
  auto store = OpenFilled(folder.path / "profile.db");
  if (!store) return state.SkipWithError("cannot open the store");
  const int changed = static_cast<int>(state.range(0));
  int round = 1;
  for (auto _ : state) {
    for (int i = 0; i < changed; ++i) store->Set(Key(i), Value(i, round));
    if (!store->Flush().ok()) return state.SkipWithError("flush failed");
    ++round;
  }
  state.counters["entries"] = changed;
}
BENCHMARK(BM_StoreFlush)->Arg(10)->Arg(kProfileEntries)->Unit(benchmark::kMillisecond);

void BM_StoreGet(benchmark::State& state) {
  auto store = ls::engine::CreateMemoryStore();
  for (int i = 0; i < kProfileEntries; ++i) store->Set(Key(i), Value(i, 0));
  (void)store->Flush();
  std::string keys[16];
  for (int i = 0; i < 16; ++i) keys[i] = Key(i * 37);
  ls::test::AllocCounter allocs;
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->Get(keys[i++ & 15]));
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StoreGet);

void BM_StoreOpen(benchmark::State& state) {
  Folder folder;
  const fs::path file = folder.path / "profile.db";
  if (!OpenFilled(file)) return state.SkipWithError("cannot create the store");
  for (auto _ : state) {
    auto s = ls::engine::OpenSqliteStore(file);
    if (!s.ok()) return state.SkipWithError("open failed");
    benchmark::DoNotOptimize(s.value()->Has(Key(0)));
  }
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
