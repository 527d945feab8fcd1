/*
 * Turns a Configuration into the gateway's write frames, and builds the small read and clear
 * requests. Each function returns a whole frame from buildFrame. Option texts become byte codes
 * through the OptionCodes lookups, and numbers go through atoiText or hexText. The simulated
 * gateway also calls these builders to answer reads, passing the result through withCode to swap
 * the frame code. The subnet and command layouts here mirror the reads in BlockDecoder, so a byte
 * moved on one side must move on the other.
 */
#include "BlockCodec.h"

#include "Frame.h"
#include "OptionCodes.h"
#include "config/OptionWords.h"
#include "text/Numbers.h"

namespace tarvex::serial {
namespace {

// byte keeps the low eight bits, so 300 becomes 44. hi and lo split a 16-bit value, so 1000 gives
// hi 3 and lo 232.
char lo(long v) { return static_cast<char>(v & 0xFF); }
char hi(long v) { return static_cast<char>((v / 256) & 0xFF); }
char byte(int v) { return static_cast<char>(v & 0xFF); }

}  // namespace

std::string buildDeviceNetBlock(const Configuration& cfg) {
  const FIELDBUS& f = cfg.Fieldbus;
  const std::string data{byte(atoiText(f.DeviceNetAddress)), byte(deviceNetBaudCode(f.DeviceNetBaud)),
                         byte(deviceNetInputCode(f.InputBytes)), byte(deviceNetOutputCode(f.OutputBytes))};
  return buildFrame(WriteDeviceNetParams, data);
}

int profibusBlockLength(const Configuration& cfg) {
  return cfg.kind().hasLongProfibusBlock() ? 3 : 2;
}

std::string buildProfibusBlock(const Configuration& cfg, ProfibusDataSizes sizes) {
  const FIELDBUS& f = cfg.Fieldbus;
  std::string data;
  // With FeatureV300 the block carries the sizes handed in, which the standard checks take from
  // mappedDataSizes of subnet 1. Otherwise it carries the codes of the configured byte-count
  // texts.
  if (cfg.FeatureV300) {
    data = {byte(sizes.input), byte(sizes.output)};
  } else {
    data = {byte(profibusBytesCode(f.InputBytes)), byte(profibusBytesCode(f.OutputBytes))};
  }
  // The optional third byte is the on/off code of InputLengthByte in subnet(1).
  if (profibusBlockLength(cfg) == 3) data.push_back(byte(onOffCode(cfg.subnet(1).InputLengthByte)));
  return buildFrame(WriteProfibusParams, data);
}

bool usesLongSubnetBlock(const Configuration& cfg) {
  return cfg.kind().hasLongSubnetBlock() || cfg.FeatureV233B;
}

std::string buildSubnetBlock(const Configuration& cfg, int subnet) {
  return buildSubnetBlock(cfg, subnet, usesLongSubnetBlock(cfg));
}

std::string buildSubnetBlock(const Configuration& cfg, int subnet, bool longBlock) {
  const CONFIG& c = cfg.Subnets.at(static_cast<size_t>(subnet));
  const int protocol = protocolCode(c);
  // A short block has 14 data bytes and a long one 23. Every byte not set below stays zero, and
  // when protocolCode is negative only the subnet byte is filled.
  std::string d(longBlock ? 23 : 14, '\0');  // d[k] is frame byte k + 2
  d[0] = byte(subnet);
  const bool master = protocol == 0, generic = protocol == 3;
  if (protocol >= 0) {
    struct Group { const std::string *baud, *bits, *parity, *stop, *transmission; };
    static const std::string rtu = "RTU";
    const Group groups[4] = {
        {&c.MasterBaud, &c.MasterDataBits, &c.MasterParity, &c.MasterStopBits, &c.MasterTransmission},
        {&c.SlaveBaud, &c.SlaveDataBits, &c.SlaveParity, &c.SlaveStopBits, &c.SlaveTransmission},
        {&c.CustomBaud, &c.CustomDataBits, &c.CustomParity, &c.CustomStopBits, &rtu},
        {&c.GenericBaud, &c.GenericDataBits, &c.GenericParity, &c.GenericStopBits, &rtu}};
    // groups is indexed by the protocol code 0..3. The last two groups have no transmission field
    // and always send the code of "RTU".
    const Group& g = groups[protocol];
    d[1] = byte(protocol);
    d[2] = byte(baudCode(*g.baud));
    d[3] = byte(dataBitsCode(*g.bits));
    d[4] = byte(parityCode(*g.parity));
    d[5] = byte(stopBitsCode(*g.stop));
    // Only protocol 1 sends its slave address; every other protocol sends 0 in this byte.
    d[6] = protocol == 1 ? byte(atoiText(c.SlaveAddress)) : 0;
    d[7] = byte(transmissionCode(*g.transmission));
    if (master) {
      const int timeout = atoiText(c.ResponseTimeout);
      // The timeout goes high byte first, so 1000 sends 3 then 232. Poll delay and pulse time are
      // sent in tens, so 50 sends 5.
      d[8] = hi(timeout);
      d[9] = lo(timeout);
      d[10] = byte(atoiText(c.PollDelay) / 10);
      d[11] = byte(outputModeCode(c.OutputMode));
      d[12] = byte(atoiText(c.PulseTime) / 10);
      d[13] = byte(atoiText(c.ScanRatio));
    }
  }
  // Bytes 14 to 21 depend on the protocol: generic framing and auto-send settings, or the master's
  // CommandStatus at 14, or zeros. Byte 22 carries the interface code for every protocol.
  if (longBlock) {
    if (generic) {
      d[14] = byte(frameControlCode(c.FrameControl));
      const int charTimeout = atoiText(c.CharTimeout), period = atoiText(c.AutoSendPeriod);
      d[15] = hi(charTimeout);
      d[16] = lo(charTimeout);
      d[17] = byte(atoiText(c.CharCount));
      d[18] = byte(onOffCode(c.AutoSend));
      d[19] = hi(period);
      d[20] = lo(period);
      d[21] = byte(onOffCode(c.UseCrc));
    } else if (master) {
      d[14] = byte(atoiText(c.CommandStatus));
    }
    d[22] = byte(commInterfaceCode(c.CommInterface));
  }
  return buildFrame(WriteSubnetParams, d);
}

std::string buildClearCommands(int subnet) {
  // 0x55 and 0xAA follow the subnet number; the simulated gateway refuses ClearCommands without
  // them.
  return buildFrame(ClearCommands, std::string{byte(subnet), '\x55', '\xAA'});
}
std::string buildReadSubnetParams(int subnet) { return buildFrame(ReadSubnetParams, std::string(1, byte(subnet))); }
std::string buildReadCommandCount(int subnet) { return buildFrame(ReadCommandCount, std::string(1, byte(subnet))); }
std::string buildReadCommandPacket(int subnet, int packet) {
  return buildFrame(ReadCommandPacket, std::string{byte(subnet), byte(packet)});
}

std::string buildCommandFrame(const Configuration& cfg, int subnet, int index) {
  const ModbusCommand& m =
      cfg.Subnets.at(static_cast<size_t>(subnet)).Commands.at(static_cast<size_t>(index));
  const int start = atoiText(m.StartAddress), count = atoiText(m.DataCount);
  const long map = hexText(m.MapAddress);
  // The frame holds the subnet, the command index, then the 11 entry bytes. Start, count and map
  // address go high byte first, and MapAddress is read as hex, so "4010" sends 0x40 then 0x10.
  const std::string data{byte(subnet),
                         byte(index),
                         byte(atoiText(m.SlaveAddress)),
                         byte(atoiText(m.FunctionCode)),
                         hi(start),
                         lo(start),
                         hi(count),
                         lo(count),
                         hi(map),
                         lo(map),
                         byte(atoiText(m.BitOffset)),
                         byte(scanModeCode(m.ScanMode)),
                         byte(wordMappingCode(m.WordMapping))};
  return buildFrame(AddCommand, data);
}

std::string buildInputClearFrame(const Configuration& cfg, InputClearVariant variant) {
  const CONFIG& s1 = cfg.subnet(1);
  int value = 0;
  // DoubleErrorClear sends 1 unless the setting is Off. The timeout variant sends 0 for hold,
  // otherwise TimeoutCount.
  if (variant == InputClearVariant::DoubleErrorClear)
    value = s1.DoubleErrorClear == words::Off ? 0 : 1;
  else
    value = s1.TimeoutAction == words::TimeoutHold ? 0 : atoiText(s1.TimeoutCount);
  return buildFrame(WriteInputClear, std::string(1, byte(value)));
}

std::string profibusConfigBytes(const Configuration& cfg) {
  if (cfg.Fieldbus.LengthByteOrConfigMode == words::ByByteCount) return {};
  return hexPairBytes(cfg.Fieldbus.TransactionOrConfigData, kMaxProfibusConfigBytes);
}

std::string buildProfibusCfgDataFrame(const Configuration& cfg) {
  const std::string bytes = profibusConfigBytes(cfg);
  // There are always 9 data bytes: the count, then the config bytes, then zero padding. With
  // ByByteCount the count is 0, which the gateway stores back as ByByteCount.
  std::string data(9, '\0');
  data[0] = byte(static_cast<int>(bytes.size()));
  data.replace(1, bytes.size(), bytes);
  return buildFrame(WriteProfibusCfgData, data);
}

std::string withCode(std::string frame, uint8_t code) {
  // Anything shorter than code, length and sum is returned unchanged.
  if (frame.size() < 3) return frame;
  frame[0] = static_cast<char>(code);
  // The sum is recomputed because the old one covered the old code.
  frame.back() = static_cast<char>(frameSum(std::string_view(frame).substr(0, frame.size() - 1)));
  return frame;
}

}  // namespace tarvex::serial
