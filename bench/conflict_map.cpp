// Opening the conflict view: counters filled and both whole maps coloured for
// four subnets of 48 commands with the largest data counts.
#include <benchmark/benchmark.h>

#include "config/Configuration.h"
#include "config/OptionWords.h"
#include "mapping/ConflictMap.h"
#include "text/Numbers.h"

namespace {

tarvex::Configuration fullConfiguration() {
  using namespace tarvex;
  Configuration cfg;
  cfg.DeviceType = 2;
  cfg.FeatureV300 = true;
  ResetConfiguration(cfg);
  cfg.subnet(1).CommandStatus = "6字节";
  const char* codes[] = {"1", "2", "3", "4", "5", "6", "15", "16"};
  for (int n = 1; n <= kSubnetCount; ++n) {
    CONFIG& s = cfg.subnet(n);
    s.Protocol = words::ModbusMaster;
    s.NodeCount = 1;
    s.Nodes[0] = {"1", "节点-1"};
    s.CommandCount = kMaxCommands;
    for (int i = 0; i < kMaxCommands; ++i) {
      ModbusCommand& c = s.Commands[static_cast<size_t>(i)];
      const std::string fc = codes[i % 8];
      const bool bits = fc == "1" || fc == "2" || fc == "15";
      const bool output = fc == "5" || fc == "6" || fc == "15" || fc == "16";
      c.FunctionCode = fc;
      c.DataCount = bits ? "2000" : (fc == "5" || fc == "6") ? "1" : "127";
      const unsigned long address = static_cast<unsigned long>((n * 48 + i) * 61 % 0x3C00);
      c.MapAddress = hexTextOf(output ? 0x4000 + address : address);
      c.BitOffset = std::to_string(i % 8);
      c.WordMapping = words::SwapNone;
      c.NodeNumber = 1;
    }
  }
  return cfg;
}

void BM_OpenConflictView(benchmark::State& st) {
  const tarvex::Configuration cfg = fullConfiguration();
  tarvex::SessionState state;
  for (auto _ : st) {
    tarvex::ConflictMap map(cfg, state);
    benchmark::DoNotOptimize(map.inputColour(0));
  }
}
BENCHMARK(BM_OpenConflictView)->Unit(benchmark::kMillisecond);

void BM_ToggleEntry(benchmark::State& st) {
  const tarvex::Configuration cfg = fullConfiguration();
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
