// The live problem list after an edit, on the largest configuration: four
// subnets of eight nodes and 48 commands each, at the largest data counts.
#include <benchmark/benchmark.h>

#include "LargestConfiguration.h"
#include "config/Configuration.h"
#include "mapping/ProblemList.h"

namespace {

// One edit, then the whole list again, as the dock does after every change.
void BM_ProblemListAfterEdit(benchmark::State& st) {
  tarvex::Configuration cfg = tarvex::test::largestConfiguration();
  int step = 0;
  for (auto _ : st) {
    cfg.subnet(2).Commands[5].MapAddress = (++step % 2) ? "100" : "200";
    auto problems = tarvex::listProblems(cfg);
    benchmark::DoNotOptimize(problems.data());
  }
  st.counters["problems"] = static_cast<double>(tarvex::listProblems(cfg).size());
}
BENCHMARK(BM_ProblemListAfterEdit)->Unit(benchmark::kMillisecond);

// The same configuration with no red byte: the list is empty.
void BM_ProblemListClean(benchmark::State& st) {
  tarvex::Configuration cfg = tarvex::test::largestConfiguration();
  for (tarvex::CONFIG& s : cfg.Subnets) s.CommandCount = 0;
  for (auto _ : st) {
    auto problems = tarvex::listProblems(cfg);
    benchmark::DoNotOptimize(problems.data());
  }
}
BENCHMARK(BM_ProblemListClean)->Unit(benchmark::kMillisecond);

}  // namespace
