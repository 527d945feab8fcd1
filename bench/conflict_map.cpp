// Opening the conflict view: counters filled and both whole maps coloured for
// four subnets of 48 commands with the largest data counts.
#include <benchmark/benchmark.h>

#include "LargestConfiguration.h"
#include "config/Configuration.h"
#include "mapping/ConflictMap.h"

namespace {

void BM_OpenConflictView(benchmark::State& st) {
  const tarvex::Configuration cfg = tarvex::test::largestConfiguration();
  tarvex::SessionState state;
  for (auto _ : st) {
    tarvex::ConflictMap map(cfg, state);
    benchmark::DoNotOptimize(map.inputColour(0));
  }
}
BENCHMARK(BM_OpenConflictView)->Unit(benchmark::kMillisecond);

void BM_ToggleEntry(benchmark::State& st) {
  const tarvex::Configuration cfg = tarvex::test::largestConfiguration();
  tarvex::SessionState state;
  tarvex::ConflictMap map(cfg, state);
  bool on = false;
  for (auto _ : st) {
    map.setTicked(3, on);  // a 127-register read
    on = !on;
  }
}
BENCHMARK(BM_ToggleEntry)->Unit(benchmark::kMicrosecond);

}  // namespace
