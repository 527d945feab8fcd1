// Reading and writing a full configuration: four subnets, 8 nodes and 48
// commands each, long Chinese names.
#include <benchmark/benchmark.h>

#include "document/ChgFormat.h"

namespace {

// Gives every subnet in cfg.Subnets 8 nodes and 48 commands with every command field set. Slave
// addresses and NodeNumber cycle through 1..8 by i % 8 + 1, so command i = 8 goes back to node 1.
tarvex::Configuration fullConfiguration() {
  tarvex::Configuration cfg = tarvex::newConfiguration();
  cfg.DeviceType = 2;
  for (tarvex::CONFIG& c : cfg.Subnets) {
    c.NodeCount = 8;
    c.CommandCount = 48;
    for (int n = 0; n < 8; ++n) {
      c.Nodes[n].Address = std::to_string(n + 1);
      c.Nodes[n].Name = "锅炉房一号循环泵变频器温度压力流量采集节点-" + std::to_string(n + 1);
    }
    for (int i = 0; i < 48; ++i) {
      tarvex::ModbusCommand& m = c.Commands[i];
      m.SlaveAddress = std::to_string(i % 8 + 1);
      m.FunctionCode = "3";
      m.StartAddress = std::to_string(i * 10);
      m.DataCount = "10";
      m.MapAddress = "4000";
      m.BitOffset = "0";
      m.ByteCount = "20";
      m.WordMapping = "不交换";
      m.CheckType = "CRC";
      m.ScanMode = "快速扫描";
      m.NodeNumber = i % 8 + 1;
    }
  }
  return cfg;
}

void BM_WriteChg(benchmark::State& state) {
  const tarvex::Configuration cfg = fullConfiguration();
  // The result goes to DoNotOptimize so that the write cannot be optimised away.
  for (auto _ : state) benchmark::DoNotOptimize(tarvex::writeChg(cfg));
}
BENCHMARK(BM_WriteChg)->Unit(benchmark::kMicrosecond);

void BM_ReadChg(benchmark::State& state) {
  // The bytes are written once, before the loop, so only readChg is timed.
  const std::string bytes = tarvex::writeChg(fullConfiguration());
  for (auto _ : state) benchmark::DoNotOptimize(tarvex::readChg(bytes));
}
BENCHMARK(BM_ReadChg)->Unit(benchmark::kMicrosecond);

}  // namespace
