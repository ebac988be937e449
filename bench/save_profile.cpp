// The profile's costs: one scrambled entry, a whole-profile checkpoint (memory and SQLite),
// a whole-profile load at start-up and the JSON export.
#include <unistd.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "persistence/profile_backup.h"
#include "persistence/profile_fixture.h"
#include "persistence/string_encryptor.h"

namespace ls {
namespace {

namespace fs = std::filesystem;

// One iteration makes two EncryptStr calls, so the reported time covers the pair, not a single
// string.
void BM_ScrambleEntry(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(StringEncryptor::EncryptStr("bvbbfgt46c"));
    benchmark::DoNotOptimize(StringEncryptor::EncryptStr("1234567"));
  }
}
BENCHMARK(BM_ScrambleEntry);

void BM_SaveWholeProfileMemory(benchmark::State& state) {
  test::ProfileWorld world;
  world.LoadEverything();
  int32_t g = 0;
  for (auto _ : state) {
    // The argument runs 1, 2, up to 49, then 0 (g = 50) and 1 again, so no two successive saves
    // are filled from the same number. The fill runs inside the timed loop, so its cost is part of
    // the result.
    test::FillProfile(world, ++g % 50);
    world.SaveEverything();
  }
}
BENCHMARK(BM_SaveWholeProfileMemory)->Unit(benchmark::kMicrosecond);

void BM_LoadWholeProfile(benchmark::State& state) {
  test::ProfileWorld world;
  world.LoadEverything();
  test::FillProfile(world, 7);
  // Saved once before timing starts; the loop then times Relaunch and the load together.
  world.SaveEverything();
  for (auto _ : state) {
    world.Relaunch();
    world.LoadEverything();
  }
}
BENCHMARK(BM_LoadWholeProfile)->Unit(benchmark::kMicrosecond);

void BM_CheckpointSqlite(benchmark::State& state) {
  // The process id keeps benchmark processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("ls_bench_save_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    auto store = engine::OpenSqliteStore(dir / "profile.db");
    if (!store.ok()) {
      state.SkipWithError("cannot open the store");
      return;
    }
    // The world gets a raw pointer, so it is declared after the store and destroyed before it. The
    // enclosing block ends both before remove_all deletes the folder.
    test::ProfileWorld world(store.value().get());
    world.LoadEverything();
    int32_t g = 0;
    for (auto _ : state) {
      test::FillProfile(world, ++g % 50);
      world.SaveEverything();
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_CheckpointSqlite)->Unit(benchmark::kMillisecond);

void BM_ExportProfile(benchmark::State& state) {
  test::ProfileWorld world;
  world.LoadEverything();
  test::FillProfile(world, 3);
  world.SaveEverything();
  const fs::path file = fs::temp_directory_path() / ("ls_bench_export_" + std::to_string(::getpid()) + ".json");
  // Every iteration exports to the same path, so from the second one on the file may already
  // exist.
  for (auto _ : state) benchmark::DoNotOptimize(ExportProfile(world.store(), file).ok());
  fs::remove(file);
}
BENCHMARK(BM_ExportProfile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ls

BENCHMARK_MAIN();
