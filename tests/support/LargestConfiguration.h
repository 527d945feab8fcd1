#pragma once

#include <string>

#include "config/Configuration.h"
#include "config/OptionWords.h"
#include "text/Numbers.h"

namespace tarvex::test {

// Four Modbus-master subnets, 8 nodes and 48 commands each, every function code
// at its largest data count, maps spread so that many of them overlap: the
// heaviest case for the conflict view and the problem list.
inline Configuration largestConfiguration() {
  Configuration cfg;
  cfg.DeviceType = 2;
  cfg.FeatureV300 = true;
  ResetConfiguration(cfg);
  cfg.subnet(1).CommandStatus = "6字节";
  const char* codes[] = {"1", "2", "3", "4", "5", "6", "15", "16"};
  for (int n = 1; n <= kSubnetCount; ++n) {
    CONFIG& s = cfg.subnet(n);
    s.Protocol = words::ModbusMaster;
    s.NodeCount = kMaxNodes;
    for (int k = 0; k < kMaxNodes; ++k)
      s.Nodes[static_cast<size_t>(k)] = {std::to_string(k + 1), "节点-" + std::to_string(k + 1)};
    s.CommandCount = kMaxCommands;
    for (int i = 0; i < kMaxCommands; ++i) {
      ModbusCommand& c = s.Commands[static_cast<size_t>(i)];
      const std::string fc = codes[i % 8];
      const bool bits = fc == "1" || fc == "2" || fc == "15";
      const bool output = fc == "5" || fc == "6" || fc == "15" || fc == "16";
      c.SlaveAddress = std::to_string(i / 6 + 1);
      c.FunctionCode = fc;
      c.StartAddress = "0";
      c.DataCount = bits ? "2000" : (fc == "5" || fc == "6") ? "1" : "127";
      const unsigned long address = static_cast<unsigned long>((n * 48 + i) * 61 % 0x3C00);
      c.MapAddress = hexTextOf(output ? 0x4000 + address : address);
      c.BitOffset = std::to_string(i % 8);
      c.WordMapping = words::SwapNone;
      c.ScanMode = words::ScanFast;
      c.NodeNumber = i / 6 + 1;
    }
  }
  return cfg;
}

}  // namespace tarvex::test
