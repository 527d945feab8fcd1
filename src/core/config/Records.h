/*
 * Defines the plain records a configuration is built from: FIELDBUS for the bus side and one
 * CONFIG per subnet. Each CONFIG has fixed slots for nodes and Modbus commands. Nearly every value
 * is kept as the text the grid shows, so converting it to a number happens wherever it is used.
 * Only NodeNumber and the two counts are numeric. The arrays always hold every slot, and NodeCount
 * and CommandCount tell how many slots are in use.
 */
#pragma once

#include <array>
#include <string>
#include <tuple>

#include "BoundedCount.h"

namespace tarvex {

// kMaxNodes sizes CONFIG::Nodes and kMaxCommands sizes CONFIG::Commands.
inline constexpr int kMaxNodes = 8;
inline constexpr int kMaxCommands = 48;
// Sizes Configuration::Subnets, which subnet() indexes as number - 1, so the valid subnet numbers
// are 1..4.
inline constexpr int kSubnetCount = 4;

// Fieldbus and Ethernet side of the gateway. All values are the texts the
// grid shows; "-1" or empty means not filled.
struct FIELDBUS {
  std::string BusType;
  std::string DeviceNetAddress;
  std::string DeviceNetBaud;
  std::string InputBytes;
  std::string OutputBytes;
  std::string LengthByteOrConfigMode;
  std::string TransactionOrConfigData;
  std::string IpMode;
  std::string IpAddress;
  std::string SubnetMask;
  std::string GatewayAddress;
  std::string Dns1;
  std::string Dns2;

  bool operator==(const FIELDBUS&) const = default;
};

struct NodeEntry {
  // A new node starts with "-1", the not-filled marker, and with the same name text as
  // words::NewNode.
  std::string Address = "-1";
  std::string Name = "新节点";

  bool operator==(const NodeEntry&) const = default;
};

struct ModbusCommand {
  std::string SlaveAddress;
  std::string FunctionCode;
  std::string StartAddress;
  std::string DataCount;
  std::string MapAddress;
  std::string BitOffset;
  std::string ByteCount;
  std::string WordMapping;
  std::string CheckType;
  std::string ScanMode;
  // The only numeric field of a command; it starts at 0.
  int NodeNumber = 0;

  bool operator==(const ModbusCommand&) const = default;
};

// One subnet (serial port) of the gateway.
struct CONFIG {
  std::string DoubleErrorClear;
  std::string Protocol;
  // Modbus master group
  std::string MasterBaud;
  std::string MasterDataBits;
  std::string MasterParity;
  std::string MasterStopBits;
  std::string MasterTransmission;
  std::string ResponseTimeout;
  std::string PollDelay;
  std::string OutputMode;
  std::string PulseTime;
  std::string ScanRatio;
  std::string CommandStatus;
  std::string TimeoutAction;
  std::string TimeoutCount;
  // Modbus slave group
  std::string SlaveBaud;
  std::string SlaveDataBits;
  std::string SlaveParity;
  std::string SlaveStopBits;
  std::string SlaveAddress;
  std::string SlaveTransmission;
  // custom-protocol group
  std::string CustomBaud;
  std::string CustomDataBits;
  std::string CustomParity;
  std::string CustomStopBits;
  // generic-mode group
  std::string GenericBaud;
  std::string GenericDataBits;
  std::string GenericParity;
  std::string GenericStopBits;
  std::string FrameControl;
  std::string CharTimeout;
  std::string CharCount;
  std::string AutoSend;
  std::string AutoSendPeriod;
  std::string UseCrc;
  std::string CommInterface;
  std::string DebugInterface;
  std::string InputLengthByte;
  std::string StartChar;
  std::string EndChar;

  // Each count's limit is the size of its array, so NodeCount has limit 8 and CommandCount has
  // limit 48.
  BoundedCount<kMaxNodes> NodeCount;
  BoundedCount<kMaxCommands> CommandCount;
  // All slots exist whatever the counts say, and operator== compares them all.
  std::array<NodeEntry, kMaxNodes> Nodes{};
  std::array<ModbusCommand, kMaxCommands> Commands{};

  bool operator==(const CONFIG& o) const;
};

// The texts are tied into tuples of references and compared member by member without copying. The
// counts are compared through their int values. Nodes and Commands are compared in full, so two
// subnets with equal counts but different data in unused slots compare unequal.
inline bool CONFIG::operator==(const CONFIG& o) const {
  auto texts = [](const CONFIG& c) {
    // This list must name every text field. A field added to CONFIG but left out here is ignored
    // by equality.
    return std::tie(c.DoubleErrorClear, c.Protocol, c.MasterBaud, c.MasterDataBits, c.MasterParity,
                    c.MasterStopBits, c.MasterTransmission, c.ResponseTimeout, c.PollDelay,
                    c.OutputMode, c.PulseTime, c.ScanRatio, c.CommandStatus, c.TimeoutAction,
                    c.TimeoutCount, c.SlaveBaud, c.SlaveDataBits, c.SlaveParity, c.SlaveStopBits,
                    c.SlaveAddress, c.SlaveTransmission, c.CustomBaud, c.CustomDataBits,
                    c.CustomParity, c.CustomStopBits, c.GenericBaud, c.GenericDataBits,
                    c.GenericParity, c.GenericStopBits, c.FrameControl, c.CharTimeout, c.CharCount,
                    c.AutoSend, c.AutoSendPeriod, c.UseCrc, c.CommInterface, c.DebugInterface,
                    c.InputLengthByte, c.StartChar, c.EndChar);
  };
  return texts(*this) == texts(o) && int(NodeCount) == int(o.NodeCount) &&
         int(CommandCount) == int(o.CommandCount) && Nodes == o.Nodes && Commands == o.Commands;
}

}  // namespace tarvex
