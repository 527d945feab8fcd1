#include "ConfigurationMessage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "EthernetFrame.h"
#include "config/OptionWords.h"
#include "text/Numbers.h"

namespace tarvex::net {
namespace {

constexpr size_t kSerialBlock1 = 32;
constexpr size_t kSerialBlock2 = 40;
constexpr size_t kHeader1 = 48;
constexpr size_t kSlots1 = 84;
constexpr size_t kHeader2 = 660;
constexpr size_t kSlots2 = 696;
constexpr size_t kSlotSize = 12;
constexpr size_t kReplyBufferSize = 2048;

uint32_t number(const std::string& text) { return static_cast<uint32_t>(atoiText(text)); }
uint8_t byteOf(const std::string& text) { return static_cast<uint8_t>(atoiText(text)); }
uint32_t onOff(const std::string& text) { return text == words::Off ? 0 : 1; }

uint8_t parityCode(const std::string& p) {
  if (p == words::ParityNone) return 0;
  if (p == words::ParityOdd) return 1;
  if (p == words::ParityEven) return 2;
  if (p == words::ParityMark) return 3;
  return 4;
}

void putIp(std::string& m, size_t offset, const std::string& text) {
  auto b = ipv4Bytes(text);
  std::copy(b.begin(), b.end(), m.begin() + std::ptrdiff_t(offset));
}

void putSerialBlock(std::string& m, size_t o, const CONFIG& c) {
  bool master = c.Protocol == words::ModbusMaster;
  writeU32(m, o, number(master ? c.MasterBaud : c.GenericBaud));
  m[o + 4] = char(byteOf(master ? c.MasterDataBits : c.GenericDataBits));
  m[o + 5] = char(parityCode(master ? c.MasterParity : c.GenericParity));
  m[o + 6] = char(byteOf(master ? c.MasterStopBits : c.GenericStopBits));
}

void putHeader(std::string& m, size_t o, const CONFIG& c, int subnet) {
  auto word = [&m, o](size_t i, uint32_t v) { writeU32(m, o + 4 * i, v); };
  if (c.Protocol == words::Generic) {
    word(0, 3);
    word(1, c.FrameControl == words::FrameByTimeout ? 0 : c.FrameControl == words::FrameByCount ? 1 : 2);
    word(2, number(c.CharTimeout));
    word(3, number(c.CharCount));
    m[o + 16] = char(byteOf(c.StartChar));
    m[o + 17] = char(byteOf(c.EndChar));
    word(5, onOff(c.AutoSend));
    word(6, number(c.AutoSendPeriod));
    word(7, onOff(c.UseCrc));
    return;
  }
  word(0, c.Protocol == words::ModbusMaster ? 0 : 3);
  word(2, subnet == 1 && c.MasterTransmission != "RTU" ? 1 : 0);
  word(3, number(c.ResponseTimeout));
  word(4, number(c.PollDelay));
  word(5, c.OutputMode == words::OutputContinuous ? 1 : c.OutputMode == words::OutputDisabled ? 2 : 3);
  word(7, number(c.ScanRatio));
  word(8, uint32_t(int(c.CommandCount)));
}

void putSlots(std::string& m, size_t base, const CONFIG& c) {
  for (int k = 0; k < c.CommandCount; ++k) {
    const ModbusCommand& cmd = c.Commands[size_t(k)];
    size_t o = base + kSlotSize * size_t(k);
    m[o] = char(byteOf(cmd.SlaveAddress));
    m[o + 1] = char(byteOf(cmd.FunctionCode));
    writeU16(m, o + 2, uint16_t(atoiText(cmd.StartAddress)));
    writeU16(m, o + 4, uint16_t(atoiText(cmd.DataCount)));
    writeU16(m, o + 6, uint16_t(hexText(cmd.MapAddress)));
    m[o + 8] = char(byteOf(cmd.BitOffset));
    m[o + 9] = char(cmd.ScanMode == words::ScanFast ? 0 : 1);
    m[o + 10] = char(cmd.WordMapping == words::SwapNone ? 0 : cmd.WordMapping == words::Swap ? 1 : 2);
  }
}

// --- decoding -------------------------------------------------------------

struct Reader {
  std::string_view b;
  uint8_t u8(size_t o) const { return uint8_t(b[o]); }
  std::string d32(size_t o) const { return std::to_string(int32_t(readU32(b, o))); }
  std::string d8(size_t o) const { return std::to_string(u8(o)); }
  bool allFF(size_t o) const { return readU32(b, o) == 0xFFFFFFFFu; }
  std::string address(size_t o, const char* fallback) const {
    return allFF(o) ? std::string(fallback) : dottedText(b, o);
  }
};

const char* parityText(uint8_t code) {
  switch (code) {
    case 0: return words::ParityNone;
    case 1: return words::ParityOdd;
    case 2: return words::ParityEven;
    case 3: return words::ParityMark;
    default: return words::ParitySpace;
  }
}

const char* outputModeText(int32_t v) {
  return v == 1 ? words::OutputContinuous : v == 2 ? words::OutputDisabled : words::OutputOnChange;
}

int commandCountOf(const Reader& r, size_t o) {
  return std::clamp(int32_t(readU32(r.b, o)), 0, kMaxCommands);
}

bool decodeCommands(const Reader& r, size_t base, int count, CONFIG& c) {
  std::vector<uint8_t> slaves;
  for (int k = 0; k < count; ++k) {
    size_t o = base + kSlotSize * size_t(k);
    ModbusCommand& cmd = c.Commands[size_t(k)];
    uint8_t slave = r.u8(o);
    auto at = std::find(slaves.begin(), slaves.end(), slave);
    if (at == slaves.end()) {
      if (slaves.size() == size_t(kMaxNodes)) return false;
      slaves.push_back(slave);
      at = slaves.end() - 1;
    }
    int nodeNumber = int(at - slaves.begin()) + 1;
    cmd.SlaveAddress = std::to_string(slave);
    cmd.NodeNumber = nodeNumber;
    NodeEntry& node = c.Nodes[size_t(nodeNumber - 1)];
    node.Address = cmd.SlaveAddress;
    node.Name = "节点-" + cmd.SlaveAddress;
    cmd.FunctionCode = r.d8(o + 1);
    cmd.StartAddress = std::to_string(readU16(r.b, o + 2));
    cmd.DataCount = std::to_string(readU16(r.b, o + 4));
    cmd.MapAddress = hexTextOf(readU16(r.b, o + 6));
    cmd.BitOffset = r.d8(o + 8);
    cmd.ScanMode = r.u8(o + 9) == 0 ? words::ScanFast : words::ScanSlow;
    uint8_t swap = r.u8(o + 10);
    cmd.WordMapping = swap == 0 ? words::SwapNone : swap == 1 ? words::Swap : words::SwapFourBytes;
  }
  c.CommandCount = count;
  c.NodeCount = int(slaves.size());
  return true;
}

}  // namespace

std::string buildDownloadMessage(const Configuration& cfg) {
  std::string m(kConfigurationMessageSize, '\0');
  writeU32(m, 0, kCommandWriteConfiguration);
  writeU32(m, 4, uint32_t(kConfigurationMessageSize - 8));
  const FIELDBUS& f = cfg.Fieldbus;
  m[11] = char(f.IpMode == words::IpStatic ? 0 : f.IpMode == words::IpDhcp ? 1 : 2);
  putIp(m, 12, f.IpAddress);
  putIp(m, 16, f.SubnetMask);
  putIp(m, 20, f.GatewayAddress);
  if (cfg.FeatureV312) {
    m[27] = char(f.LengthByteOrConfigMode == words::On ? 1 : 0);
    m[31] = char(f.TransactionOrConfigData == words::On ? 3 : 0);
  } else {
    putIp(m, 24, f.Dns1);
    putIp(m, 28, f.Dns2);
  }
  putSerialBlock(m, kSerialBlock1, cfg.subnet(1));
  putSerialBlock(m, kSerialBlock2, cfg.subnet(2));
  putHeader(m, kHeader1, cfg.subnet(1), 1);
  putSlots(m, kSlots1, cfg.subnet(1));
  putHeader(m, kHeader2, cfg.subnet(2), 2);
  putSlots(m, kSlots2, cfg.subnet(2));
  return m;
}

bool decodeConfigurationMessage(std::string_view reply, Configuration& cfg) {
  std::string buffer(reply.substr(0, kReplyBufferSize));
  buffer.resize(kReplyBufferSize, '\0');
  const Reader r{buffer};
  Configuration out = cfg;
  out.DeviceType = 4;
  FIELDBUS& f = out.Fieldbus;
  f.BusType = words::BusEthernetIp;
  uint8_t ipMode = r.u8(11);
  f.IpMode = ipMode == 0 ? words::IpStatic : ipMode == 1 ? words::IpDhcp : words::IpBootp;
  f.IpAddress = r.address(12, "192.168.0.110");
  f.SubnetMask = r.address(16, "255.255.255.0");
  f.GatewayAddress = r.address(20, "192.168.0.1");
  bool generic = r.u8(51) != 0;
  if (generic) {
    f.LengthByteOrConfigMode = r.u8(27) != 0 ? words::On : words::Off;
    f.TransactionOrConfigData = r.u8(31) != 0 ? words::On : words::Off;
  } else {
    f.Dns1 = r.address(24, "0.0.0.0");
    f.Dns2 = r.address(28, "0.0.0.0");
  }

  CONFIG& s1 = out.subnet(1);
  (generic ? s1.GenericBaud : s1.MasterBaud) = r.d32(32);
  (generic ? s1.GenericDataBits : s1.MasterDataBits) = r.d8(36);
  (generic ? s1.GenericParity : s1.MasterParity) = parityText(r.u8(37));
  (generic ? s1.GenericStopBits : s1.MasterStopBits) = r.d8(38);

  CONFIG& s2 = out.subnet(2);
  s2.MasterBaud = r.d32(40);
  s2.MasterDataBits = r.d8(44);
  s2.MasterParity = parityText(r.u8(45));
  s2.MasterStopBits = r.d8(46);

  if (generic) {
    s1.Protocol = words::Generic;
    uint8_t frame = r.u8(55);
    s1.FrameControl = frame == 1 ? words::FrameByCount : frame == 2 ? words::FrameByDelimiter : words::FrameByTimeout;
    s1.CharTimeout = r.d32(56);
    s1.CharCount = r.d32(60);
    s1.StartChar = r.d8(64);
    s1.EndChar = r.d8(65);
    s1.AutoSend = r.u8(71) != 0 ? words::On : words::Off;
    s1.AutoSendPeriod = r.d32(72);
    s1.UseCrc = r.u8(79) != 0 ? words::On : words::Off;
  } else {
    s1.Protocol = words::ModbusMaster;
    s1.MasterTransmission = r.u8(59) == 1 ? "ASCII" : "RTU";
    s1.ResponseTimeout = r.d32(60);
    s1.PollDelay = r.d32(64);
    s1.OutputMode = outputModeText(int32_t(readU32(buffer, 68)));
    s1.ScanRatio = r.d32(76);
    if (!decodeCommands(r, kSlots1, commandCountOf(r, 80), s1)) return false;
  }

  s2.Protocol = words::ModbusMaster;
  s2.MasterTransmission = "RTU";
  s2.ResponseTimeout = r.d32(672);
  s2.PollDelay = r.d32(676);
  s2.OutputMode = outputModeText(int32_t(readU32(buffer, 680)));
  s2.ScanRatio = r.d32(688);
  if (!decodeCommands(r, kSlots2, commandCountOf(r, 692), s2)) return false;

  cfg = std::move(out);
  return true;
}

}  // namespace tarvex::net
