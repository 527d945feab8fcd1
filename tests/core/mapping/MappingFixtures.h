#pragma once

#include <string>

#include "config/Configuration.h"
#include "config/OptionWords.h"

namespace tarvex::test {

// A configuration of the given kind with subnet 1 a Modbus master holding one
// node at address 5 and no commands.
inline Configuration masterConfig(int deviceType, bool featureV312 = false) {
  Configuration cfg;
  cfg.DeviceType = deviceType;
  cfg.FeatureV312 = featureV312;
  ResetConfiguration(cfg);
  for (CONFIG& s : cfg.Subnets) s.Protocol = words::ModbusMaster;
  for (CONFIG& s : cfg.Subnets) {
    s.NodeCount = 1;
    s.Nodes[0] = NodeEntry{"5", "节点-5"};
  }
  return cfg;
}

// Appends a command to a subnet; returns it for further changes.
inline ModbusCommand& addCommand(Configuration& cfg, int subnet, const std::string& fc, const std::string& count,
                                 const std::string& mapAddress = "0", const std::string& bitOffset = "0") {
  CONFIG& s = cfg.subnet(subnet);
  ++s.CommandCount;
  ModbusCommand& c = s.Commands[static_cast<size_t>(s.CommandCount - 1)];
  c = ModbusCommand{};
  c.SlaveAddress = "5";
  c.FunctionCode = fc;
  c.StartAddress = "0";
  c.DataCount = count;
  c.MapAddress = mapAddress;
  c.BitOffset = bitOffset;
  c.WordMapping = cfg.usesWordMapping() ? words::WordFull : words::SwapNone;
  c.ScanMode = words::ScanFast;
  c.NodeNumber = 1;
  return c;
}

}  // namespace tarvex::test
