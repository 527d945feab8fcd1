/*
 * Converts a Configuration to and from the binary *.chg layout: a 32-bit device type, a FIELDBUS
 * object, kSubnetCount CONFIG objects and, from file version 246, two further fieldbus texts.
 * Writer appends little-endian integers and length-prefixed GBK texts to one string. Reader walks
 * a string_view with a cursor and throws FormatError on any overrun or unexpected tag, and readChg
 * turns that into an empty optional. ObjectTable follows the archive's numbering of descriptors
 * and objects so that class references can be checked. Each write function and its read
 * counterpart must list the same fields in the same order under the same version tests.
 */
#include "ChgFormat.h"

#include <cstdint>
#include <vector>

#include "text/Gbk.h"

namespace tarvex {
namespace {

// Every class descriptor and every object takes the next index from 1: FIELDBUS class 1, FIELDBUS
// object 2, CONFIG class 3, first CONFIG object 4. Later CONFIG objects are therefore tagged
// kClassTagBit | 3, that is 0x8003.
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTagBit = 0x8000;
constexpr uint16_t kSchema = 1;
constexpr uint16_t kConfigClassIndex = 3;

// ---------------------------------------------------------------- writing

class Writer {
 public:
  void i32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
  }
  void u16(uint16_t v) {
    out_.push_back(static_cast<char>(v & 0xFF));
    out_.push_back(static_cast<char>(v >> 8));
  }
  void flag(bool v) { i32(v ? 1 : 0); }
  // Stored as GBK with a length prefix: one byte below 255; otherwise 0xFF and a 16-bit length
  // below 0xFFFE; otherwise 0xFF, 0xFFFF and a 32-bit length. A 300-byte text starts FF 2C 01.
  // 0xFFFE is skipped because Reader takes it as the wide-text marker.
  void text(const std::string& utf8) {
    std::string gbk = utf8ToGbk(utf8);
    size_t n = gbk.size();
    if (n < 255) {
      out_.push_back(static_cast<char>(n));
    } else if (n < 0xFFFE) {
      out_.push_back(static_cast<char>(0xFF));
      u16(static_cast<uint16_t>(n));
    } else {
      out_.push_back(static_cast<char>(0xFF));
      u16(0xFFFF);
      i32(static_cast<int32_t>(static_cast<uint32_t>(n)));
    }
    out_ += gbk;
  }
  void raw(std::string_view s) { out_ += s; }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// A new-class descriptor: tag 0xFFFF, schema 1, then the name's length and bytes with no
// terminator.
void writeClass(Writer& w, std::string_view name) {
  w.u16(kNewClassTag);
  w.u16(kSchema);
  w.u16(static_cast<uint16_t>(name.size()));
  w.raw(name);
}

void writeFieldbusBody(Writer& w, const FIELDBUS& f) {
  for (const std::string* s : {&f.BusType, &f.DeviceNetAddress, &f.DeviceNetBaud, &f.InputBytes,
                               &f.OutputBytes, &f.IpMode, &f.IpAddress, &f.SubnetMask,
                               &f.GatewayAddress, &f.Dns1, &f.Dns2})
    w.text(*s);
}

// The version written at the start of every body decides which trailing fields follow, and
// readConfigBody tests the same thresholds in the same order. Only the first NodeCount nodes and
// CommandCount commands are written.
void writeConfigBody(Writer& w, const Configuration& cfg, const CONFIG& c) {
  const int v = cfg.FileVersion;
  w.i32(v);
  w.text(c.Protocol);
  for (const std::string* s : {&c.MasterBaud, &c.MasterDataBits, &c.MasterParity, &c.MasterStopBits,
                               &c.MasterTransmission, &c.ResponseTimeout, &c.PollDelay,
                               &c.OutputMode, &c.PulseTime, &c.ScanRatio})
    w.text(*s);
  for (const std::string* s : {&c.SlaveBaud, &c.SlaveDataBits, &c.SlaveParity, &c.SlaveStopBits,
                               &c.SlaveAddress, &c.SlaveTransmission})
    w.text(*s);
  for (const std::string* s : {&c.GenericBaud, &c.GenericDataBits, &c.GenericParity,
                               &c.GenericStopBits, &c.FrameControl, &c.CharTimeout, &c.CharCount,
                               &c.AutoSend, &c.AutoSendPeriod, &c.UseCrc, &c.CommInterface,
                               &c.DebugInterface, &c.InputLengthByte})
    w.text(*s);
  for (const std::string* s : {&c.CustomBaud, &c.CustomDataBits, &c.CustomParity, &c.CustomStopBits})
    w.text(*s);
  w.i32(c.NodeCount);
  w.i32(c.CommandCount);
  for (int i = 0; i < c.NodeCount; ++i) {
    w.text(c.Nodes[i].Address);
    w.text(c.Nodes[i].Name);
  }
  for (int i = 0; i < c.CommandCount; ++i) {
    const ModbusCommand& m = c.Commands[i];
    for (const std::string* s : {&m.SlaveAddress, &m.FunctionCode, &m.StartAddress, &m.DataCount,
                                 &m.MapAddress, &m.BitOffset, &m.ByteCount, &m.WordMapping,
                                 &m.CheckType, &m.ScanMode})
      w.text(*s);
    w.i32(m.NodeNumber);
  }
  if (v >= 233) {
    w.flag(cfg.FeatureV233A);
    w.flag(cfg.FeatureV233B);
  }
  if (v >= 243) w.flag(cfg.FeatureV243);
  if (v >= 244) {
    w.flag(cfg.FeatureV244);
    w.text(c.DoubleErrorClear);
  }
  if (v >= 245) w.flag(cfg.FeatureV245);
  if (v >= 246) w.flag(cfg.FeatureV246);
  if (v >= 300) {
    w.flag(cfg.FeatureV300);
    w.text(c.CommandStatus);
    w.text(c.TimeoutAction);
    w.text(c.TimeoutCount);
  }
  if (v >= 312) {
    w.flag(cfg.FeatureV312);
    w.text(c.StartChar);
    w.text(c.EndChar);
  }
}

// ---------------------------------------------------------------- reading

struct FormatError {};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  uint8_t u8() {
    need(1);
    return static_cast<uint8_t>(in_[pos_++]);
  }
  // lo is read in its own statement because the order of two u8() calls inside one expression is
  // unspecified, and the low byte must come first.
  uint16_t u16() {
    uint16_t lo = u8();
    return static_cast<uint16_t>(lo | (u8() << 8));
  }
  uint32_t u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(u8()) << (8 * i);
    return v;
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  bool flag() { return i32() != 0; }
  std::string_view bytes(size_t n) {
    need(n);
    std::string_view s = in_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  // After the wide marker a second prefix gives UTF-16 code units. units is compared with half the
  // remaining bytes before units * 2 is formed, so a huge 32-bit count fails instead of wrapping.
  std::string text() {
    size_t n = length();
    if (n == kWide) {
      size_t units = length();
      if (units == kWide) throw FormatError{};
      if (units > remaining() / 2) throw FormatError{};
      return utf16leToUtf8(bytes(units * 2));
    }
    return gbkToUtf8(bytes(n));
  }
  bool atEnd() const { return pos_ == in_.size(); }

 private:
  static constexpr size_t kWide = static_cast<size_t>(-1);

  // Length prefix; kWide for the wide-text marker.
  size_t length() {
    // Mirrors Writer::text's prefix: after 0xFF, 0xFFFF announces a 32-bit length and 0xFFFE the
    // wide marker.
    uint8_t b = u8();
    if (b < 0xFF) return b;
    uint16_t w = u16();
    if (w == 0xFFFE) return kWide;
    if (w < 0xFFFF) return w;
    return u32();
  }
  size_t remaining() const { return in_.size() - pos_; }
  void need(size_t n) const {
    if (n > remaining()) throw FormatError{};
  }

  std::string_view in_;
  size_t pos_ = 0;
};

// Tracks the archive's class/object index table.
class ObjectTable {
 public:
  // Accepts either a new descriptor for className with schema 1 or a reference to an earlier
  // descriptor with that name. In both cases the object then takes an index, keeping the numbering
  // in step with the file.
  void expectObject(Reader& r, std::string_view className) {
    uint16_t tag = r.u16();
    if (tag == kNewClassTag) {
      uint16_t schema = r.u16();
      uint16_t len = r.u16();
      std::string_view name = r.bytes(len);
      if (schema != kSchema || name != className) throw FormatError{};
      entries_.emplace_back(name);
    } else if (tag & kClassTagBit) {
      // For tag 0x8003 the index is 3, entries_[2], which holds "CONFIG" once FIELDBUS has been
      // read; an index that names an object entry finds an empty name and fails.
      size_t index = tag & ~kClassTagBit;
      // Must name an already described class, and the expected one.
      if (index == 0 || index > entries_.size() || entries_[index - 1] != className)
        throw FormatError{};
    } else {
      // Null objects and back references are never written by this program.
      throw FormatError{};
    }
    entries_.emplace_back();  // the object itself takes the next index
  }

 private:
  std::vector<std::string> entries_;  // class name, or empty for an object
};

void readFieldbusBody(Reader& r, FIELDBUS& f) {
  for (std::string* s : {&f.BusType, &f.DeviceNetAddress, &f.DeviceNetBaud, &f.InputBytes,
                         &f.OutputBytes, &f.IpMode, &f.IpAddress, &f.SubnetMask, &f.GatewayAddress,
                         &f.Dns1, &f.Dns2})
    *s = r.text();
}

void readConfigBody(Reader& r, Configuration& cfg, CONFIG& c) {
  // Flags are cleared and FileVersion is reread for every body, so cfg keeps the version and flags
  // of the last subnet read. A body older than 233 leaves its flags false.
  cfg.clearFeatureFlags();
  const int v = cfg.FileVersion = r.i32();
  c.Protocol = r.text();
  for (std::string* s : {&c.MasterBaud, &c.MasterDataBits, &c.MasterParity, &c.MasterStopBits,
                         &c.MasterTransmission, &c.ResponseTimeout, &c.PollDelay, &c.OutputMode,
                         &c.PulseTime, &c.ScanRatio})
    *s = r.text();
  for (std::string* s : {&c.SlaveBaud, &c.SlaveDataBits, &c.SlaveParity, &c.SlaveStopBits,
                         &c.SlaveAddress, &c.SlaveTransmission})
    *s = r.text();
  for (std::string* s : {&c.GenericBaud, &c.GenericDataBits, &c.GenericParity, &c.GenericStopBits,
                         &c.FrameControl, &c.CharTimeout, &c.CharCount, &c.AutoSend,
                         &c.AutoSendPeriod, &c.UseCrc, &c.CommInterface, &c.DebugInterface,
                         &c.InputLengthByte})
    *s = r.text();
  for (std::string* s : {&c.CustomBaud, &c.CustomDataBits, &c.CustomParity, &c.CustomStopBits})
    *s = r.text();
  const int32_t nodes = r.i32();
  const int32_t commands = r.i32();
  // Both counts are checked with their type's fits() before the loops below use them to index
  // Nodes and Commands.
  if (!decltype(c.NodeCount)::fits(nodes) || !decltype(c.CommandCount)::fits(commands))
    throw FormatError{};
  c.NodeCount = nodes;
  c.CommandCount = commands;
  // Entries past the read counts are reset, so they are blank whatever cfg held before.
  for (NodeEntry& n : c.Nodes) n = NodeEntry{"", ""};
  for (ModbusCommand& m : c.Commands) m = ModbusCommand{};
  for (int i = 0; i < nodes; ++i) {
    c.Nodes[i].Address = r.text();
    c.Nodes[i].Name = r.text();
  }
  for (int i = 0; i < commands; ++i) {
    ModbusCommand& m = c.Commands[i];
    for (std::string* s : {&m.SlaveAddress, &m.FunctionCode, &m.StartAddress, &m.DataCount,
                           &m.MapAddress, &m.BitOffset, &m.ByteCount, &m.WordMapping, &m.CheckType,
                           &m.ScanMode})
      *s = r.text();
    m.NodeNumber = r.i32();
  }
  if (v >= 233) {
    cfg.FeatureV233A = r.flag();
    cfg.FeatureV233B = r.flag();
  }
  if (v >= 243) cfg.FeatureV243 = r.flag();
  if (v >= 244) {
    cfg.FeatureV244 = r.flag();
    c.DoubleErrorClear = r.text();
  }
  if (v >= 245) cfg.FeatureV245 = r.flag();
  if (v >= 246) cfg.FeatureV246 = r.flag();
  if (v >= 300) {
    cfg.FeatureV300 = r.flag();
    c.CommandStatus = r.text();
    c.TimeoutAction = r.text();
    c.TimeoutCount = r.text();
  }
  if (v >= 312) {
    cfg.FeatureV312 = r.flag();
    c.StartChar = r.text();
    c.EndChar = r.text();
  }
}

}  // namespace

std::string writeChg(const Configuration& cfg) {
  Writer w;
  w.i32(cfg.DeviceType);
  writeClass(w, "FIELDBUS");
  writeFieldbusBody(w, cfg.Fieldbus);
  writeClass(w, "CONFIG");
  for (int k = 1; k <= kSubnetCount; ++k) {
    // Subnets after the first refer back to the CONFIG descriptor instead of repeating it.
    if (k > 1) w.u16(kClassTagBit | kConfigClassIndex);
    writeConfigBody(w, cfg, cfg.subnet(k));
  }
  // Gated on the FileVersion every body carries, matching the reader's test against the last
  // body's version.
  if (cfg.FileVersion >= 246) {
    w.text(cfg.Fieldbus.LengthByteOrConfigMode);
    w.text(cfg.Fieldbus.TransactionOrConfigData);
  }
  return w.take();
}

std::optional<Configuration> readChg(std::string_view bytes) {
  try {
    Reader r(bytes);
    Configuration cfg;
    cfg.DeviceType = r.i32();
    // Every part of the program keys on the gateway kind; an unknown one is not our file.
    if (!GatewayKind::isValidDeviceType(cfg.DeviceType)) return std::nullopt;
    ObjectTable table;
    table.expectObject(r, "FIELDBUS");
    readFieldbusBody(r, cfg.Fieldbus);
    for (int k = 1; k <= kSubnetCount; ++k) {
      table.expectObject(r, "CONFIG");
      readConfigBody(r, cfg, cfg.subnet(k));
    }
    if (cfg.FileVersion >= 246) {
      cfg.Fieldbus.LengthByteOrConfigMode = r.text();
      cfg.Fieldbus.TransactionOrConfigData = r.text();
    }
    return cfg;
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

}  // namespace tarvex
