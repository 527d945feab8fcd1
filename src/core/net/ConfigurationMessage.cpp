/*
 * Encodes a configuration into the fixed-size Ethernet write message and decodes a configuration
 * reply back, using one table of byte offsets for both directions. The message holds Ethernet
 * addressing, two serial blocks, and for each subnet a header of 4-byte words followed by 12-byte
 * command slots. Subnet 1 travels as generic or as Modbus master, and subnet 2 is always decoded
 * as master. Text fields become numbers through atoiText and hexText and return through to_string
 * and hexTextOf. Decoding works on a copy and commits to cfg only after both subnets have decoded.
 */
#include "ConfigurationMessage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "EthernetFrame.h"
#include "config/OptionWords.h"
#include "text/Numbers.h"

namespace tarvex::net {
namespace {

// Field offsets of the message, counted from its first byte. Single-byte
// values sit in the low byte of their big-endian word.
constexpr size_t kIpModeAt = 11;
// The address fields are four bytes each, from 12 to 27.
constexpr size_t kIpAddressAt = 12;
constexpr size_t kSubnetMaskAt = 16;
constexpr size_t kGatewayAddressAt = 20;
constexpr size_t kDns1At = 24;
constexpr size_t kDns2At = 28;
// Offset 27 is the last byte of the Dns1 word (24..27) and 31 the last byte of Dns2 (28..31), so
// each option sits in the low byte of the word it replaces.
constexpr size_t kLengthByteAt = 27;   // in place of Dns1 with FeatureV312
constexpr size_t kTransactionAt = 31;  // in place of Dns2 with FeatureV312
// The serial blocks are 8 bytes apart.
constexpr size_t kSerialBlock1 = 32;
constexpr size_t kSerialBlock2 = 40;
// The slots start 36 bytes, or nine words, after their header. Subnet 2's header follows subnet
// 1's slot area: 84 + 48 * 12 = 660.
constexpr size_t kHeader1 = 48;
constexpr size_t kSlots1 = 84;
constexpr size_t kHeader2 = 660;
constexpr size_t kSlots2 = 696;
constexpr size_t kSlotSize = 12;
// The reply is cut or zero-padded to this size, so every fixed offset is readable.
constexpr size_t kReplyBufferSize = 2048;

// Within a serial block.
constexpr size_t kBaudAt = 0;
constexpr size_t kDataBitsAt = 4;
constexpr size_t kParityAt = 5;
constexpr size_t kStopBitsAt = 6;

// Word numbers within a subnet header, one layout per protocol.
enum MasterWord : size_t {
  ProtocolWord = 0,
  TransmissionWord = 2,
  ResponseTimeoutWord = 3,
  PollDelayWord = 4,
  OutputModeWord = 5,
  ScanRatioWord = 7,
  CommandCountWord = 8,
};
enum GenericWord : size_t {
  FrameControlWord = 1,
  CharTimeoutWord = 2,
  CharCountWord = 3,
  // The delimiters use the first two bytes of the word, not its low byte.
  DelimiterWord = 4,  // start character, then end character
  AutoSendWord = 5,
  AutoSendPeriodWord = 6,
  UseCrcWord = 7,
};
// For example, wordAt(48, 8) is 80 and lowByteAt(48, 8) is 83.
constexpr size_t wordAt(size_t header, size_t word) { return header + 4 * word; }
constexpr size_t lowByteAt(size_t header, size_t word) { return wordAt(header, word) + 3; }

// Within a command slot.
constexpr size_t kSlaveAt = 0;
constexpr size_t kFunctionAt = 1;
constexpr size_t kStartAt = 2;
constexpr size_t kCountAt = 4;
constexpr size_t kMapAt = 6;
constexpr size_t kBitOffsetAt = 8;
constexpr size_t kScanModeAt = 9;
constexpr size_t kWordMappingAt = 10;

// Subnet 1 is generic: its header says so, and the Ethernet options travel
// in place of the DNS addresses.
constexpr size_t kGenericFlagAt = lowByteAt(kHeader1, ProtocolWord);

// The values wrap on the cast: "-1" becomes 0xFFFFFFFF in number, and "300" becomes 44 in byteOf.
uint32_t number(const std::string& text) { return static_cast<uint32_t>(atoiText(text)); }
uint8_t byteOf(const std::string& text) { return static_cast<uint8_t>(atoiText(text)); }
// Only the exact Off text gives 0; any other text, empty included, gives 1.
uint32_t onOff(const std::string& text) { return text == words::Off ? 0 : 1; }

// Any other text travels as the last code (space).
uint8_t parityCode(const std::string& p) {
  const auto& all = words::Parities;
  // The search leaves out the last entry, so when nothing matches the result is that last entry's
  // index. This needs a non-empty list.
  return uint8_t(std::find(all.begin(), all.end() - 1, p) - all.begin());
}

void putIp(std::string& m, size_t offset, const std::string& text) {
  auto b = ipv4Bytes(text);
  // Copies the bytes ipv4Bytes returns, starting at offset.
  std::copy(b.begin(), b.end(), m.begin() + std::ptrdiff_t(offset));
}

void putSerialBlock(std::string& m, size_t o, const CONFIG& c) {
  // A Modbus master subnet sends its master serial fields; every other protocol sends the generic
  // ones.
  bool master = c.Protocol == words::ModbusMaster;
  writeU32(m, o + kBaudAt, number(master ? c.MasterBaud : c.GenericBaud));
  m[o + kDataBitsAt] = char(byteOf(master ? c.MasterDataBits : c.GenericDataBits));
  m[o + kParityAt] = char(parityCode(master ? c.MasterParity : c.GenericParity));
  m[o + kStopBitsAt] = char(byteOf(master ? c.MasterStopBits : c.GenericStopBits));
}

// The generic layout returns early; the Modbus layout follows.
void putHeader(std::string& m, size_t o, const CONFIG& c, int subnet) {
  auto word = [&m, o](size_t i, uint32_t v) { writeU32(m, wordAt(o, i), v); };
  if (c.Protocol == words::Generic) {
    word(ProtocolWord, 3);
    // FrameByTimeout gives 0, FrameByCount gives 1, and anything else gives 2.
    word(FrameControlWord,
         c.FrameControl == words::FrameByTimeout ? 0 : c.FrameControl == words::FrameByCount ? 1 : 2);
    word(CharTimeoutWord, number(c.CharTimeout));
    word(CharCountWord, number(c.CharCount));
    m[wordAt(o, DelimiterWord)] = char(byteOf(c.StartChar));
    m[wordAt(o, DelimiterWord) + 1] = char(byteOf(c.EndChar));
    word(AutoSendWord, onOff(c.AutoSend));
    word(AutoSendPeriodWord, number(c.AutoSendPeriod));
    word(UseCrcWord, onOff(c.UseCrc));
    return;
  }
  // Any protocol other than Modbus master writes 3, the same value generic subnets carry.
  word(ProtocolWord, c.Protocol == words::ModbusMaster ? 0 : 3);
  // Only subnet 1 can send ASCII (1), for any text other than "RTU"; subnet 2 always sends 0.
  word(TransmissionWord, subnet == 1 && c.MasterTransmission != "RTU" ? 1 : 0);
  word(ResponseTimeoutWord, number(c.ResponseTimeout));
  word(PollDelayWord, number(c.PollDelay));
  // Continuous gives 1 and Disabled gives 2; every other mode gives 3, which decodes as
  // OutputOnChange.
  word(OutputModeWord,
       c.OutputMode == words::OutputContinuous ? 1 : c.OutputMode == words::OutputDisabled ? 2 : 3);
  word(ScanRatioWord, number(c.ScanRatio));
  word(CommandCountWord, uint32_t(int(c.CommandCount)));
}

// Slots are packed from base with no bound here, so CommandCount must fit the subnet's slot area.
void putSlots(std::string& m, size_t base, const CONFIG& c) {
  for (int k = 0; k < c.CommandCount; ++k) {
    const ModbusCommand& cmd = c.Commands[size_t(k)];
    size_t o = base + kSlotSize * size_t(k);
    m[o + kSlaveAt] = char(byteOf(cmd.SlaveAddress));
    m[o + kFunctionAt] = char(byteOf(cmd.FunctionCode));
    writeU16(m, o + kStartAt, uint16_t(atoiText(cmd.StartAddress)));
    writeU16(m, o + kCountAt, uint16_t(atoiText(cmd.DataCount)));
    // The map address is parsed as hex and the other numbers as decimal; start, count and map are
    // cut to 16 bits.
    writeU16(m, o + kMapAt, uint16_t(hexText(cmd.MapAddress)));
    m[o + kBitOffsetAt] = char(byteOf(cmd.BitOffset));
    m[o + kScanModeAt] = char(cmd.ScanMode == words::ScanFast ? 0 : 1);
    // SwapNone gives 0, Swap gives 1, and any other text gives 2.
    m[o + kWordMappingAt] = char(cmd.WordMapping == words::SwapNone ? 0 : cmd.WordMapping == words::Swap ? 1 : 2);
  }
}

// --- decoding -------------------------------------------------------------

struct Reader {
  // Reads through a view, so the padded buffer must outlive the Reader.
  std::string_view b;
  uint8_t u8(size_t o) const { return uint8_t(b[o]); }
  // Reads signed, so an all-ones word comes back as "-1".
  std::string d32(size_t o) const { return std::to_string(int32_t(readU32(b, o))); }
  std::string d8(size_t o) const { return std::to_string(u8(o)); }
  // An all-FF address word means unset, and the given fallback text is used.
  bool allFF(size_t o) const { return readU32(b, o) == 0xFFFFFFFFu; }
  std::string address(size_t o, const char* fallback) const {
    return allFF(o) ? std::string(fallback) : dottedText(b, o);
  }
};

const char* parityText(uint8_t code) {
  // Codes past the end clamp to the last entry, which matches parityCode on the encoding side.
  return words::Parities[std::min<size_t>(code, words::Parities.size() - 1)];
}

const char* outputModeText(int32_t v) {
  return v == 1 ? words::OutputContinuous : v == 2 ? words::OutputDisabled : words::OutputOnChange;
}

int commandCountOf(const Reader& r, size_t o) {
  // A negative count becomes 0, and a count above kMaxCommands is held at it.
  return std::clamp(int32_t(readU32(r.b, o)), 0, kMaxCommands);
}

void decodeMasterHeader(const Reader& r, size_t header, CONFIG& c) {
  c.ResponseTimeout = r.d32(wordAt(header, ResponseTimeoutWord));
  c.PollDelay = r.d32(wordAt(header, PollDelayWord));
  c.OutputMode = outputModeText(int32_t(readU32(r.b, wordAt(header, OutputModeWord))));
  c.ScanRatio = r.d32(wordAt(header, ScanRatioWord));
}

// Node numbers follow the order in which slave addresses first appear, so slaves 5, 7, 5 get nodes
// 1, 2, 1. Too many distinct slaves returns false, with the copy partly written.
bool decodeCommands(const Reader& r, size_t base, int count, CONFIG& c) {
  std::vector<uint8_t> slaves;
  for (int k = 0; k < count; ++k) {
    size_t o = base + kSlotSize * size_t(k);
    ModbusCommand& cmd = c.Commands[size_t(k)];
    uint8_t slave = r.u8(o + kSlaveAt);
    auto at = std::find(slaves.begin(), slaves.end(), slave);
    if (at == slaves.end()) {
      if (slaves.size() == size_t(kMaxNodes)) return false;
      slaves.push_back(slave);
      at = slaves.end() - 1;
    }
    int nodeNumber = int(at - slaves.begin()) + 1;
    cmd.SlaveAddress = std::to_string(slave);
    cmd.NodeNumber = nodeNumber;
    // A node entry is rewritten each time its slave appears, and only the first NodeCount entries
    // are written.
    NodeEntry& node = c.Nodes[size_t(nodeNumber - 1)];
    node.Address = cmd.SlaveAddress;
    node.Name = "节点-" + cmd.SlaveAddress;
    cmd.FunctionCode = r.d8(o + kFunctionAt);
    cmd.StartAddress = std::to_string(readU16(r.b, o + kStartAt));
    cmd.DataCount = std::to_string(readU16(r.b, o + kCountAt));
    cmd.MapAddress = hexTextOf(readU16(r.b, o + kMapAt));
    cmd.BitOffset = r.d8(o + kBitOffsetAt);
    cmd.ScanMode = r.u8(o + kScanModeAt) == 0 ? words::ScanFast : words::ScanSlow;
    uint8_t swap = r.u8(o + kWordMappingAt);
    cmd.WordMapping = swap == 0 ? words::SwapNone : swap == 1 ? words::Swap : words::SwapFourBytes;
  }
  // The counts are set after the slots; entries past them keep the values copied from cfg.
  c.CommandCount = count;
  c.NodeCount = int(slaves.size());
  return true;
}

}  // namespace

bool carriesEthernetOptions(std::string_view message) {
  // A message too short to hold the flag byte counts as not generic.
  return message.size() > kGenericFlagAt && uint8_t(message[kGenericFlagAt]) != 0;
}

std::string buildDownloadMessage(const Configuration& cfg) {
  // Zero-filled, so unused bytes and unwritten header words go out as zero.
  std::string m(kConfigurationMessageSize, '\0');
  writeU32(m, 0, kCommandWriteConfiguration);
  // The second word gives the length that follows the first 8 bytes.
  writeU32(m, 4, uint32_t(kConfigurationMessageSize - 8));
  const FIELDBUS& f = cfg.Fieldbus;
  // Static gives 0, DHCP gives 1, and anything else gives 2.
  m[kIpModeAt] = char(f.IpMode == words::IpStatic ? 0 : f.IpMode == words::IpDhcp ? 1 : 2);
  putIp(m, kIpAddressAt, f.IpAddress);
  putIp(m, kSubnetMaskAt, f.SubnetMask);
  putIp(m, kGatewayAddressAt, f.GatewayAddress);
  // With FeatureV312 the options replace the DNS addresses. The decoder tells the two apart only
  // by subnet 1 being generic, not by this flag.
  if (cfg.FeatureV312) {
    m[kLengthByteAt] = char(f.LengthByteOrConfigMode == words::On ? 1 : 0);
    // On is sent as 3 here but as 1 for the length byte; the decoder only tests for non-zero.
    m[kTransactionAt] = char(f.TransactionOrConfigData == words::On ? 3 : 0);
  } else {
    putIp(m, kDns1At, f.Dns1);
    putIp(m, kDns2At, f.Dns2);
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
  // Longer replies are cut and shorter ones zero-padded, so the reads below never go past the
  // buffer.
  std::string buffer(reply.substr(0, kReplyBufferSize));
  buffer.resize(kReplyBufferSize, '\0');
  const Reader r{buffer};
  // Fields the message does not carry keep cfg's values.
  Configuration out = cfg;
  out.DeviceType = GatewayKind::Ethernet;
  FIELDBUS& f = out.Fieldbus;
  f.BusType = words::BusEthernetIp;
  uint8_t ipMode = r.u8(kIpModeAt);
  // 0 reads as static, 1 as DHCP, and any other value as BOOTP.
  f.IpMode = ipMode == 0 ? words::IpStatic : ipMode == 1 ? words::IpDhcp : words::IpBootp;
  // An all-FF address falls back to these defaults.
  f.IpAddress = r.address(kIpAddressAt, "192.168.0.110");
  f.SubnetMask = r.address(kSubnetMaskAt, "255.255.255.0");
  f.GatewayAddress = r.address(kGatewayAddressAt, "192.168.0.1");
  // This one flag decides both the options-or-DNS choice and the layout of subnet 1.
  bool generic = carriesEthernetOptions(buffer);
  if (generic) {
    f.LengthByteOrConfigMode = r.u8(kLengthByteAt) != 0 ? words::On : words::Off;
    f.TransactionOrConfigData = r.u8(kTransactionAt) != 0 ? words::On : words::Off;
  } else {
    f.Dns1 = r.address(kDns1At, "0.0.0.0");
    f.Dns2 = r.address(kDns2At, "0.0.0.0");
  }

  // Serial block 1 goes into the generic or the master fields, following the flag.
  CONFIG& s1 = out.subnet(1);
  (generic ? s1.GenericBaud : s1.MasterBaud) = r.d32(kSerialBlock1 + kBaudAt);
  (generic ? s1.GenericDataBits : s1.MasterDataBits) = r.d8(kSerialBlock1 + kDataBitsAt);
  (generic ? s1.GenericParity : s1.MasterParity) = parityText(r.u8(kSerialBlock1 + kParityAt));
  (generic ? s1.GenericStopBits : s1.MasterStopBits) = r.d8(kSerialBlock1 + kStopBitsAt);

  // Subnet 2's serial settings always go into its master fields.
  CONFIG& s2 = out.subnet(2);
  s2.MasterBaud = r.d32(kSerialBlock2 + kBaudAt);
  s2.MasterDataBits = r.d8(kSerialBlock2 + kDataBitsAt);
  s2.MasterParity = parityText(r.u8(kSerialBlock2 + kParityAt));
  s2.MasterStopBits = r.d8(kSerialBlock2 + kStopBitsAt);

  if (generic) {
    s1.Protocol = words::Generic;
    // Only the low byte of the word is read: 1 reads as count, 2 as delimiter, and anything else
    // as timeout.
    uint8_t frame = r.u8(lowByteAt(kHeader1, FrameControlWord));
    s1.FrameControl = frame == 1 ? words::FrameByCount : frame == 2 ? words::FrameByDelimiter : words::FrameByTimeout;
    s1.CharTimeout = r.d32(wordAt(kHeader1, CharTimeoutWord));
    s1.CharCount = r.d32(wordAt(kHeader1, CharCountWord));
    s1.StartChar = r.d8(wordAt(kHeader1, DelimiterWord));
    s1.EndChar = r.d8(wordAt(kHeader1, DelimiterWord) + 1);
    s1.AutoSend = r.u8(lowByteAt(kHeader1, AutoSendWord)) != 0 ? words::On : words::Off;
    s1.AutoSendPeriod = r.d32(wordAt(kHeader1, AutoSendPeriodWord));
    s1.UseCrc = r.u8(lowByteAt(kHeader1, UseCrcWord)) != 0 ? words::On : words::Off;
  } else {
    s1.Protocol = words::ModbusMaster;
    // A low byte of 1 reads as ASCII, and anything else as RTU.
    s1.MasterTransmission = r.u8(lowByteAt(kHeader1, TransmissionWord)) == 1 ? "ASCII" : "RTU";
    decodeMasterHeader(r, kHeader1, s1);
    // A failure returns before the commit, so cfg is left unchanged.
    if (!decodeCommands(r, kSlots1, commandCountOf(r, wordAt(kHeader1, CommandCountWord)), s1)) return false;
  }

  s2.Protocol = words::ModbusMaster;
  // Subnet 2 is always RTU, which matches the encoder's fixed 0 for subnet 2.
  s2.MasterTransmission = "RTU";
  decodeMasterHeader(r, kHeader2, s2);
  if (!decodeCommands(r, kSlots2, commandCountOf(r, wordAt(kHeader2, CommandCountWord)), s2)) return false;

  cfg = std::move(out);
  return true;
}

}  // namespace tarvex::net
