/*
 * Gives a configuration its defaults and answers which features its gateway kind and feature flags
 * allow. ResetConfiguration reads DeviceType and the feature flags, so callers set those first.
 * They then overwrite the bus type it leaves at DeviceNet, as newConfiguration does. The
 * availability checks read the same kind and flags afterwards.
 */
#include "Configuration.h"

#include "FeatureFlags.h"
#include "OptionWords.h"

namespace tarvex {

void Configuration::clearFeatureFlags() {
  // Walks the name/member table, so a flag added to featureFlags is cleared here too.
  for (const auto& flag : featureFlags()) this->*flag.second = false;
}

// Built once on first call; it pairs each name with the bool member it stands for, eight in all.
const std::vector<std::pair<const char*, bool Configuration::*>>& featureFlags() {
  static const std::vector<std::pair<const char*, bool Configuration::*>> f = {
      {"FeatureV233A", &Configuration::FeatureV233A}, {"FeatureV233B", &Configuration::FeatureV233B},
      {"FeatureV243", &Configuration::FeatureV243},   {"FeatureV244", &Configuration::FeatureV244},
      {"FeatureV245", &Configuration::FeatureV245},   {"FeatureV246", &Configuration::FeatureV246},
      {"FeatureV300", &Configuration::FeatureV300},   {"FeatureV312", &Configuration::FeatureV312}};
  return f;
}

// Four-subnet kinds use 4, Ethernet without FeatureV312 uses 2, and every other case uses 1.
int Configuration::usedSubnetCount() const {
  if (kind().isFourSubnet()) return 4;
  if (kind().isEthernet() && !FeatureV312) return 2;
  return 1;
}

bool Configuration::conflictViewAvailable() const {
  return !FeatureV243 && !kind().is(GatewayKind::Profibus5) && !kind().is(GatewayKind::Profibus6) && !FeatureV312;
}

bool Configuration::automaticMappingAvailable() const {
  return !kind().isFourSubnet() && !kind().is(GatewayKind::Profibus5) && !kind().is(GatewayKind::Profibus6) &&
         !FeatureV243;
}

// FeatureV243 turns the monitor off even for kinds that have serial debug. Otherwise FeatureV233B
// alone is enough to turn it on.
bool Configuration::debugMonitorAvailable() const {
  if (FeatureV243) return false;
  return kind().hasSerialDebug() || (kind().isEthernet() && subnet(1).Protocol == words::ModbusMaster) ||
         FeatureV233B;
}

namespace {

void resetSubnetTexts(CONFIG& c) {
  c.Protocol = words::ModbusMaster;
  c.MasterBaud = "19200";
  c.MasterDataBits = "8";
  c.MasterParity = words::ParityNone;
  c.MasterStopBits = "1";
  c.MasterTransmission = "RTU";
  c.ResponseTimeout = "300";
  c.PollDelay = "0";
  c.OutputMode = words::OutputOnChange;
  c.PulseTime = words::NotFilled;
  c.ScanRatio = "10";
  c.CommandStatus = words::Off;
  c.TimeoutAction = words::TimeoutClear;
  c.TimeoutCount = "3";
  c.SlaveBaud = "19200";
  c.SlaveDataBits = "8";
  c.SlaveParity = words::ParityNone;
  c.SlaveStopBits = "1";
  c.SlaveAddress.clear();
  c.SlaveTransmission = "RTU";
  c.CustomBaud = "300";
  c.CustomDataBits = "8";
  c.CustomParity = words::ParityNone;
  c.CustomStopBits = "1";
  c.GenericBaud = "19200";
  c.GenericDataBits = "8";
  c.GenericParity = words::ParityNone;
  c.GenericStopBits = "1";
  c.FrameControl = words::FrameByTimeout;
  c.CharTimeout = "10";
  c.CharCount = "111";
  c.AutoSend = words::Off;
  c.AutoSendPeriod = "1000";
  c.UseCrc = words::Off;
  c.CommInterface = "RS485";
  c.DebugInterface = "RS232";
  c.InputLengthByte = words::Off;
  c.StartChar.clear();
  c.EndChar.clear();
}

}  // namespace

void ResetConfiguration(Configuration& cfg) {
  FIELDBUS& fb = cfg.Fieldbus;
  fb.BusType = words::BusDeviceNet;
  fb.DeviceNetAddress = "0";
  // The DeviceNet baud default depends on FeatureV233B, which must therefore be set before the
  // reset.
  fb.DeviceNetBaud = cfg.FeatureV233B ? words::AutoDetect : "125K";
  fb.IpMode = words::IpStatic;
  fb.IpAddress = "192.168.0.110";
  fb.SubnetMask = "255.255.255.0";
  fb.GatewayAddress = "192.168.0.1";
  fb.Dns1 = "0.0.0.0";
  fb.Dns2 = "0.0.0.0";

  // Only subnet(1) gets DoubleErrorClear here, and resetSubnetTexts leaves it alone.
  cfg.subnet(1).DoubleErrorClear = words::On;

  if (cfg.kind().isEthernet() && cfg.FeatureV312) {
    fb.LengthByteOrConfigMode = words::Off;
    fb.TransactionOrConfigData = words::On;
  } else {
    fb.LengthByteOrConfigMode = words::ByByteCount;
    fb.TransactionOrConfigData.clear();
  }

  // Input and output byte counts both start at the kind's default.
  fb.InputBytes = fb.OutputBytes = cfg.kind().defaultFieldbusBytes();

  // Word mapping is chosen once for all commands: full words when the configuration uses word
  // mapping, otherwise no swap.
  const char* wordMapping = cfg.usesWordMapping() ? words::WordFull : words::SwapNone;
  for (CONFIG& c : cfg.Subnets) {
    resetSubnetTexts(c);
    c.NodeCount = 0;
    c.CommandCount = 0;
    c.Nodes.fill(NodeEntry{});
    for (ModbusCommand& m : c.Commands) {
      m = ModbusCommand{};
      m.WordMapping = wordMapping;
      m.ScanMode = words::ScanFast;
    }
  }

  // The first subnet's protocol is then overridden by the first rule that applies, with
  // FeatureV243 taking precedence over the kind's own starting mode. If no rule applies, it stays
  // Modbus master.
  CONFIG& first = cfg.subnet(1);
  if (cfg.FeatureV243) {
    first.Protocol = words::Generic;
    first.InputLengthByte = words::Off;
  } else if (cfg.kind().startsAsModbusSlave()) {
    first.Protocol = words::ModbusSlave;
    first.SlaveAddress = "1";
  } else if (cfg.kind().startsInGenericMode()) {
    first.Protocol = words::Generic;
  } else if (cfg.kind().isEthernet() && cfg.FeatureV312) {
    first.Protocol = words::Generic;
  }

  if (cfg.FeatureV244) first.OutputMode = words::OutputOnChange;
}

// Profibus is tested before Ethernet; every other kind maps to DeviceNet.
const char* busTypeForDeviceType(int deviceType) {
  const GatewayKind kind(deviceType);
  if (kind.isProfibus()) return words::BusProfibus;
  if (kind.isEthernet()) return words::BusEthernetIp;
  return words::BusDeviceNet;
}

Configuration newConfiguration() {
  Configuration cfg;
  cfg.DeviceType = GatewayKind::Ethernet;
  // FeatureV312 is set before the reset so that the Ethernet branch with the Off/On fieldbus texts
  // is taken. The DeviceNet bus type the reset writes is replaced afterwards.
  cfg.FeatureV312 = true;
  ResetConfiguration(cfg);
  cfg.Fieldbus.BusType = busTypeForDeviceType(cfg.DeviceType);
  return cfg;
}

}  // namespace tarvex
