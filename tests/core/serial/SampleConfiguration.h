#pragma once

#include <functional>
#include <string>

#include "config/Configuration.h"
#include "config/OptionWords.h"
#include "text/Numbers.h"

namespace tarvex::test {

// A configuration for a gateway kind with a few nodes and commands on the
// subnets it uses, holding only values that survive the trip through the gateway.
inline Configuration sampleConfiguration(int deviceType, const std::function<void(Configuration&)>& flags = {}) {
  Configuration cfg;
  cfg.DeviceType = deviceType;
  if (flags) flags(cfg);
  ResetConfiguration(cfg);
  cfg.Fieldbus.BusType = busTypeForDeviceType(deviceType);
  const int subnets = deviceType == 2 ? 4 : 1;
  for (int k = 1; k <= subnets; ++k) {
    CONFIG& c = cfg.subnet(k);
    c.Protocol = words::ModbusMaster;
    c.MasterBaud = "9600";
    c.PollDelay = "120";
    const int commands = k == 1 ? 13 : k;
    c.NodeCount = 2;
    for (int n = 0; n < 2; ++n) {
      c.Nodes[static_cast<size_t>(n)].Address = std::to_string(n + 1);
      c.Nodes[static_cast<size_t>(n)].Name = "节点-" + std::to_string(n + 1);
    }
    c.CommandCount = commands;
    for (int i = 0; i < commands; ++i) {
      ModbusCommand& m = c.Commands[static_cast<size_t>(i)];
      m.SlaveAddress = std::to_string(i % 2 + 1);
      m.FunctionCode = i % 3 == 0 ? "16" : "3";
      m.StartAddress = std::to_string(100 * i);
      m.DataCount = "2";
      m.MapAddress = i % 3 == 0 ? "40" + std::to_string(10 + i) : std::to_string(4 * i);
      m.BitOffset = "0";
      m.ScanMode = i == 5 ? words::ScanSlow : words::ScanFast;
      m.NodeNumber = i % 2 + 1;
    }
  }
  return cfg;
}

// What an upload gives back for a downloaded configuration: the same texts,
// except the values the gateway does not keep.
inline Configuration expectedAfterTrip(Configuration cfg) {
  for (CONFIG& c : cfg.Subnets) {
    for (ModbusCommand& m : c.Commands) {
      m.ByteCount.clear();
      m.CheckType.clear();
      if (!m.MapAddress.empty()) m.MapAddress = hexTextOf(static_cast<unsigned long>(hexText(m.MapAddress)));
    }
  }
  return cfg;
}

}  // namespace tarvex::test
