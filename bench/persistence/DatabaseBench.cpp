// The save store's costs: what Receive takes from the main thread (it must not wait for the disk)
// and how many values per second reach the disk end to end (fsync included).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "persistence/DatabaseManager.h"

namespace {

using ragduel::persistence::DatabaseManager;

constexpr std::size_t ValueSize = 4096;
constexpr int Keys = 64;

std::vector<std::string> MakeKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < Keys; ++i) keys.push_back("Key" + std::to_string(i));
  return keys;
}

// The main-thread cost of one Receive of a 4 KB value, the disk busy behind it.
void BM_ReceiveMainThread(benchmark::State& state) {
  ragduel::engine::TemporaryDirectory directory("ragduel-bench");
  DatabaseManager database(ragduel::engine::DataDirectory{directory.Path()});
  const auto keys = MakeKeys();
  const std::string value(ValueSize, 'v');
  std::size_t i = 0;
  for (auto _ : state) database.Receive(keys[i++ % keys.size()], value);
  database.Flush();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ValueSize));
}
BENCHMARK(BM_ReceiveMainThread);

// Values per second reaching the disk: each iteration queues one 4 KB value for each of 64 keys
// and waits until all are written.
void BM_WriteThroughput(benchmark::State& state) {
  ragduel::engine::TemporaryDirectory directory("ragduel-bench");
  DatabaseManager database(ragduel::engine::DataDirectory{directory.Path()});
  const auto keys = MakeKeys();
  const std::string value(ValueSize, 'v');
  for (auto _ : state) {
    for (const auto& key : keys) database.Receive(key, value);
    database.Flush();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_WriteThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
