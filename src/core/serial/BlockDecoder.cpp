/*
 * Reads the gateway's replies back into a Configuration, reversing the layouts BlockCodec writes.
 * decodeUpload is the entry point after an upload. It sets DeviceType and the bus type from the
 * reported type code, then decodes the fieldbus block for that kind. For each subnet it then
 * decodes the parameter block and rebuilds nodes and commands from the entries received.
 * GatewayDevice also uses the smaller decoders to store what it is sent; a code with no text
 * leaves the existing field as it was.
 */
#include "BlockDecoder.h"

#include <algorithm>
#include <cstdio>

#include "Frame.h"
#include "OptionCodes.h"
#include "config/OptionWords.h"
#include "text/Numbers.h"

namespace tarvex::serial {
namespace {

// Bytes beyond what was received read as 0, as from a cleared buffer.
uint8_t at(std::string_view bytes, size_t i) { return i < bytes.size() ? byteAt(bytes, i) : 0; }

// A null text means the code has no option word, and the field keeps its value.
void setIf(std::string& field, const char* text) {
  if (text) field = text;
}

}  // namespace

// m[i] is the encoder's d[i+1]: m[0] is the protocol, m[1..4] the line settings, m[5] the slave
// address, m[6] the transmission, then protocol-specific bytes up to the interface at m[21].
void decodeSubnetParams(std::string_view m, CONFIG& c, bool withCommandStatus) {
  const uint8_t protocol = at(m, 0);
  const char* protocolWord = protocolText(protocol);
  // Only codes 0..3 have a word, which keeps the groups index below in range.
  if (!protocolWord) return;
  c.Protocol = protocolWord;
  std::string* groups[4][4] = {
      {&c.MasterBaud, &c.MasterDataBits, &c.MasterParity, &c.MasterStopBits},
      {&c.SlaveBaud, &c.SlaveDataBits, &c.SlaveParity, &c.SlaveStopBits},
      {&c.CustomBaud, &c.CustomDataBits, &c.CustomParity, &c.CustomStopBits},
      {&c.GenericBaud, &c.GenericDataBits, &c.GenericParity, &c.GenericStopBits}};
  std::string** g = groups[protocol];
  setIf(*g[0], baudText(at(m, 1)));
  *g[1] = at(m, 2) != 0 ? "7" : "8";
  setIf(*g[2], parityText(at(m, 3)));
  *g[3] = at(m, 4) != 0 ? "2" : "1";
  // Transmission is stored only for protocols 0 and 1, the only groups with such a field.
  const char* transmission = at(m, 6) != 0 ? "ASCII" : "RTU";
  if (protocol == 0) {
    c.MasterTransmission = transmission;
    // Two bytes are read high first, so 3 and 232 give "1000". Poll delay comes back in tens, so 5
    // gives "50".
    c.ResponseTimeout = decimalText(at(m, 7) * 256 + at(m, 8));
    c.PollDelay = decimalText(at(m, 9) * 10);
    setIf(c.OutputMode, outputModeText(at(m, 10)));
    // PulseTime is read only when the output mode code is 4.
    if (at(m, 10) == 4) c.PulseTime = decimalText(at(m, 11) * 10);
    c.ScanRatio = decimalText(at(m, 12));
    // A status of 0 gives Off, 1..6 give the count followed by 字节, and any other value leaves
    // CommandStatus unchanged.
    if (withCommandStatus) {
      const uint8_t status = at(m, 13);
      if (status == 0) c.CommandStatus = words::Off;
      else if (status <= 6) c.CommandStatus = decimalText(status) + "字节";
    }
  } else if (protocol == 1) {
    c.SlaveAddress = decimalText(at(m, 5));
    c.SlaveTransmission = transmission;
  } else if (protocol == 3) {
    c.FrameControl = at(m, 13) != 0 ? words::FrameByCount : words::FrameByTimeout;
    c.CharTimeout = decimalText(at(m, 14) * 256 + at(m, 15));
    c.CharCount = decimalText(at(m, 16));
    c.AutoSend = at(m, 17) != 0 ? words::On : words::Off;
    c.AutoSendPeriod = decimalText(at(m, 18) * 256 + at(m, 19));
    c.UseCrc = at(m, 20) != 0 ? words::On : words::Off;
  }
  // Protocol 2 skips the interface byte. For the others, DebugInterface gets whichever of RS232
  // and RS485 CommInterface is not.
  if (protocol != 2) {
    const bool rs232 = at(m, 21) != 0;
    c.CommInterface = rs232 ? "RS232" : "RS485";
    c.DebugInterface = rs232 ? "RS485" : "RS232";
  }
}

void decodeDeviceNetParams(std::string_view b, FIELDBUS& f) {
  f.DeviceNetAddress = decimalText(at(b, 0));
  setIf(f.DeviceNetBaud, deviceNetBaudText(at(b, 1)));
  setIf(f.InputBytes, deviceNetInputText(at(b, 2)));
  setIf(f.OutputBytes, deviceNetOutputText(at(b, 3)));
}

void decodeProfibusParams(std::string_view b, Configuration& cfg) {
  cfg.Fieldbus.InputBytes = profibusBytesText(at(b, 0));
  cfg.Fieldbus.OutputBytes = profibusBytesText(at(b, 1));
  // A two-byte block reads its absent third byte as 0, giving Off.
  cfg.subnet(1).InputLengthByte = at(b, 2) != 0 ? words::On : words::Off;
}

ModbusCommand decodeCommandEntry(const CommandEntry& e, bool wordMapping) {
  ModbusCommand m;
  m.SlaveAddress = decimalText(e[0]);
  m.FunctionCode = decimalText(e[1]);
  // For example, e[2] 0x01 and e[3] 0x00 give start address "256". The map address is turned back
  // into hex text.
  m.StartAddress = decimalText(e[2] * 256 + e[3]);
  m.DataCount = decimalText(e[4] * 256 + e[5]);
  m.MapAddress = hexTextOf(static_cast<unsigned long>(e[6] * 256 + e[7]));
  m.BitOffset = decimalText(e[8]);
  m.ScanMode = e[9] == 0 ? words::ScanFast : words::ScanSlow;
  if (const char* w = wordMappingText(e[10], wordMapping)) m.WordMapping = w;
  return m;
}

bool attachToNode(CONFIG& subnet, ModbusCommand& command) {
  const int address = atoiText(command.SlaveAddress);
  // Node numbers are 1-based positions among the first NodeCount nodes, and a command whose
  // address is already there joins that node.
  for (int n = 0; n < subnet.NodeCount; ++n) {
    if (atoiText(subnet.Nodes[static_cast<size_t>(n)].Address) == address) {
      command.NodeNumber = n + 1;
      return true;
    }
  }
  if (subnet.NodeCount >= kMaxNodes) return false;
  // A new address takes the next node slot and is named after its address.
  NodeEntry& node = subnet.Nodes[static_cast<size_t>(int(subnet.NodeCount))];
  node.Address = decimalText(address);
  node.Name = "节点-" + node.Address;
  ++subnet.NodeCount;
  command.NodeNumber = subnet.NodeCount;
  return true;
}

std::string profibusConfigText(std::string_view bytes) {
  return hexBytesText(bytes);
}

void decodeUpload(const UploadData& data, Configuration& cfg) {
  const GatewayKind reported = GatewayKind::fromTypeCode(data.typeCode());
  cfg.DeviceType = reported.deviceType();
  bool decodeFieldbus = true;
  // Ethernet kinds keep their fieldbus defaults unless FeatureV244 is set; in that case the
  // configuration becomes Profibus1.
  if (reported.isDeviceNet()) cfg.Fieldbus.BusType = words::BusDeviceNet;
  else if (reported.isProfibus() || reported.deviceType() > GatewayKind::Profibus7)
    cfg.Fieldbus.BusType = words::BusProfibus;
  else if (reported.isEthernet()) {
    if (cfg.FeatureV244) {
      cfg.DeviceType = GatewayKind::Profibus1;
      cfg.Fieldbus.BusType = words::BusProfibus;
    } else {
      decodeFieldbus = false;
    }
  }
  // Only what was read is decoded: a gateway kind without a fieldbus read
  // keeps the defaults instead of codes made up from an empty buffer.
  if (decodeFieldbus && !data.fieldbus.empty()) {
    // cfg.kind() now reflects the DeviceType just set, including the Ethernet override.
    if (cfg.kind().isDeviceNet()) decodeDeviceNetParams(data.fieldbus, cfg.Fieldbus);
    else if (cfg.kind().hasProfibusBlock()) decodeProfibusParams(data.fieldbus, cfg);
  }

  for (size_t s = 0; s < kSubnetCount; ++s) {
    CONFIG& c = cfg.Subnets[s];
    if (!data.subnetBlocks[s].empty()) decodeSubnetParams(data.subnetBlocks[s], c, cfg.FeatureV300);
    // Counts restart at zero and grow only with commands that arrive and fit a node, so later
    // entries move up. If entries 0 and 2 are received, they land in slots 0 and 1.
    c.NodeCount = 0;
    c.CommandCount = 0;
    const int count = std::min(data.commandCounts[s], kMaxCommands);
    for (int number = 0; number < count; ++number) {
      const auto& entry = data.commands[s][static_cast<size_t>(number)];
      if (!entry) continue;  // the gateway never sent this entry
      ModbusCommand command = decodeCommandEntry(*entry, cfg.usesWordMapping());
      if (!attachToNode(c, command)) continue;  // a ninth slave address has no node to belong to
      ModbusCommand& slot = c.Commands[static_cast<size_t>(int(c.CommandCount))];
      // ByteCount, CheckType and any word mapping the entry could not name are not carried in the
      // entry, so they are kept from the slot being overwritten.
      if (command.WordMapping.empty()) command.WordMapping = slot.WordMapping;
      command.ByteCount = slot.ByteCount;
      command.CheckType = slot.CheckType;
      slot = command;
      ++c.CommandCount;
    }
  }
}

}  // namespace tarvex::serial
