/*
 * Converts a Configuration to and from the CLI's JSON form. Three static tables pair each JSON key
 * with a string member of FIELDBUS, CONFIG or ModbusCommand. toJson walks these tables to write
 * values, and readSubnet and configurationFromJson walk the same tables to read them back, so a
 * key added to a table shows up on both sides. Reading checks each object for exactly the expected
 * keys, then checks types and ranges. On the first problem it throws JsonFormError through fail,
 * naming the dotted key path, such as CONFIG[2].Commands[0].NodeNumber.
 */
#include "ChgJson.h"

#include <set>
#include <utility>
#include <vector>

#include "config/FeatureFlags.h"

namespace tarvex {
namespace {

using json = nlohmann::json;

// Each entry pairs a JSON key with the member it fills, used as record.*member, so one list drives
// both writing and reading.
template <class Record>
using TextFields = std::vector<std::pair<const char*, std::string Record::*>>;

// The function-local static is built on the first call only. Its order is the key order of the
// ordered JSON form.
const TextFields<FIELDBUS>& fieldbusFields() {
  static const TextFields<FIELDBUS> f = {
      {"BusType", &FIELDBUS::BusType}, {"DeviceNetAddress", &FIELDBUS::DeviceNetAddress},
      {"DeviceNetBaud", &FIELDBUS::DeviceNetBaud}, {"InputBytes", &FIELDBUS::InputBytes},
      {"OutputBytes", &FIELDBUS::OutputBytes},
      {"LengthByteOrConfigMode", &FIELDBUS::LengthByteOrConfigMode},
      {"TransactionOrConfigData", &FIELDBUS::TransactionOrConfigData},
      {"IpMode", &FIELDBUS::IpMode}, {"IpAddress", &FIELDBUS::IpAddress},
      {"SubnetMask", &FIELDBUS::SubnetMask}, {"GatewayAddress", &FIELDBUS::GatewayAddress},
      {"Dns1", &FIELDBUS::Dns1}, {"Dns2", &FIELDBUS::Dns2}};
  return f;
}

const TextFields<CONFIG>& configFields() {
// F(name) turns one member name into both the key text and the member pointer, so a key and its
// field always have the same spelling.
#define F(name) {#name, &CONFIG::name}
  static const TextFields<CONFIG> f = {
      F(DoubleErrorClear), F(Protocol), F(MasterBaud), F(MasterDataBits), F(MasterParity),
      F(MasterStopBits), F(MasterTransmission), F(ResponseTimeout), F(PollDelay), F(OutputMode),
      F(PulseTime), F(ScanRatio), F(CommandStatus), F(TimeoutAction), F(TimeoutCount),
      F(SlaveBaud), F(SlaveDataBits), F(SlaveParity), F(SlaveStopBits), F(SlaveAddress),
      F(SlaveTransmission), F(CustomBaud), F(CustomDataBits), F(CustomParity), F(CustomStopBits),
      F(GenericBaud), F(GenericDataBits), F(GenericParity), F(GenericStopBits), F(FrameControl),
      F(CharTimeout), F(CharCount), F(AutoSend), F(AutoSendPeriod), F(UseCrc), F(CommInterface),
      F(DebugInterface), F(InputLengthByte), F(StartChar), F(EndChar)};
#undef F
  return f;
}

const TextFields<ModbusCommand>& commandFields() {
#define F(name) {#name, &ModbusCommand::name}
  static const TextFields<ModbusCommand> f = {
      F(SlaveAddress), F(FunctionCode), F(StartAddress), F(DataCount), F(MapAddress),
      F(BitOffset), F(ByteCount), F(WordMapping), F(CheckType), F(ScanMode)};
#undef F
  return f;
}

// ---------------------------------------------------------------- reading

[[noreturn]] void fail(const std::string& key, const std::string& why) {
  // Every reading error ends here. The message begins with the dotted key so the user can find the
  // bad entry.
  throw JsonFormError("JSON 字段 " + key + ": " + why);
}

// Checks that obj is an object holding the given keys (the optional ones
// may be left out) and no others.
void expectKeys(const json& obj, const std::string& where, const std::vector<std::string>& keys,
                const std::vector<std::string>& optional = {}) {
  if (!obj.is_object()) fail(where, "应为对象");
  // Required and optional keys together form the allowed set. Any key outside it is an error, so a
  // misspelt key is reported rather than skipped.
  std::set<std::string> known(keys.begin(), keys.end());
  known.insert(optional.begin(), optional.end());
  // Missing keys are checked before unknown ones. Only the first problem is thrown.
  for (const auto& k : keys)
    if (!obj.contains(k)) fail(where.empty() ? k : where + "." + k, "缺少此字段");
  for (const auto& [k, v] : obj.items())
    if (!known.count(k)) fail(where.empty() ? k : where + "." + k, "未知字段");
}

// An empty prefix means top level, so "DeviceType" stays bare instead of becoming ".DeviceType".
std::string key(const std::string& where, const std::string& k) {
  return where.empty() ? k : where + "." + k;
}

std::string textAt(const json& obj, const std::string& where, const char* k) {
  // The key is present here, because each caller runs expectKeys on obj before reading from it.
  const json& v = obj.at(k);
  if (!v.is_string()) fail(key(where, k), "应为字符串");
  return v.get<std::string>();
}

long long intAt(const json& obj, const std::string& where, const char* k) {
  const json& v = obj.at(k);
  // is_number_integer accepts both signed and unsigned JSON integers. So 3 passes, but 3.0 and "3"
  // fail.
  if (!v.is_number_integer()) fail(key(where, k), "应为整数");
  return v.get<long long>();
}

template <class Record>
std::vector<std::string> names(const TextFields<Record>& fields) {
  std::vector<std::string> out;
  for (const auto& f : fields) out.emplace_back(f.first);
  return out;
}

// A count may be left out (the array says it); when given it must match.
long long countOf(const json& j, const std::string& where, const char* countKey, const char* listKey, long long max) {
  // For example, Nodes with 3 elements and no NodeCount gives 3, and NodeCount 3 also gives 3.
  // NodeCount 2 fails under NodeCount. An array of 9 nodes fails against max 8 before any count is
  // read.
  const json& list = j.at(listKey);
  if (!list.is_array()) fail(key(where, listKey), "应为数组");
  if (list.size() > static_cast<size_t>(max))
    fail(key(where, listKey), "最多 " + std::to_string(max) + " 个元素");
  const auto size = static_cast<long long>(list.size());
  if (!j.contains(countKey)) return size;
  const long long count = intAt(j, where, countKey);
  if (count < 0 || count > max) fail(key(where, countKey), "应在 0.." + std::to_string(max) + " 之内");
  if (count != size)
    fail(key(where, countKey), "为 " + std::to_string(count) + "，但 " + listKey + " 有 " + std::to_string(size) + " 个元素");
  return count;
}

void readSubnet(const json& j, const std::string& where, CONFIG& c) {
  // The allowed keys are the table's fields plus the two arrays. The counts are optional because
  // countOf can take them from the array lengths.
  std::vector<std::string> keys = names(configFields());
  keys.insert(keys.end(), {"Nodes", "Commands"});
  expectKeys(j, where, keys, {"NodeCount", "CommandCount"});
  for (const auto& [name, member] : configFields()) c.*member = textAt(j, where, name);

  const long long nodes = countOf(j, where, "NodeCount", "Nodes", 8);
  const long long commands = countOf(j, where, "CommandCount", "Commands", 48);
  // The int casts below depend on this check that the count members can hold the maxima given to
  // countOf.
  static_assert(decltype(c.NodeCount)::fits(8) && decltype(c.CommandCount)::fits(48));
  const json& nodeList = j.at("Nodes");
  const json& commandList = j.at("Commands");
  c.NodeCount = static_cast<int>(nodes);
  c.CommandCount = static_cast<int>(commands);

  // nodeList[i] and commandList[i] are in range, because countOf proved each count equals its
  // array's size.
  for (int i = 0; i < nodes; ++i) {
    std::string at = where + ".Nodes[" + std::to_string(i) + "]";
    expectKeys(nodeList[i], at, {"Address", "Name"});
    c.Nodes[i].Address = textAt(nodeList[i], at, "Address");
    c.Nodes[i].Name = textAt(nodeList[i], at, "Name");
  }
  for (int i = 0; i < commands; ++i) {
    std::string at = where + ".Commands[" + std::to_string(i) + "]";
    std::vector<std::string> cmdKeys = names(commandFields());
    cmdKeys.emplace_back("NodeNumber");
    expectKeys(commandList[i], at, cmdKeys);
    ModbusCommand& m = c.Commands[i];
    for (const auto& [name, member] : commandFields()) m.*member = textAt(commandList[i], at, name);
    long long node = intAt(commandList[i], at, "NodeNumber");
    // Node numbers are 1-based and must name a listed node. With two nodes, 1 and 2 pass while 0
    // and 3 fail; with no nodes, every command fails.
    if (node < 1 || node > nodes) fail(key(at, "NodeNumber"), "应在 1..NodeCount 之内");
    m.NodeNumber = static_cast<int>(node);
  }

  // The two interfaces must be RS232 and RS485 in either order. Any other CommInterface text also
  // fails here, and the error is reported under DebugInterface.
  const bool pairOk = (c.CommInterface == "RS485" && c.DebugInterface == "RS232") ||
                      (c.CommInterface == "RS232" && c.DebugInterface == "RS485");
  if (!pairOk) fail(key(where, "DebugInterface"), "应为 CommInterface 之外的另一个接口 (RS232/RS485)");
}

}  // namespace

namespace {

// Templated on the JSON type so one body fills both types. nlohmann::json keeps keys sorted, while
// ordered_json keeps insertion order: DeviceType, FileVersion, flags, FIELDBUS, CONFIG.
template <class Json>
Json toJson(const Configuration& cfg) {
  using json = Json;
  json j = json::object();
  j["DeviceType"] = cfg.DeviceType;
  j["FileVersion"] = cfg.FileVersion;
  for (const auto& [name, member] : featureFlags()) j[name] = cfg.*member;
  json fb = json::object();
  for (const auto& [name, member] : fieldbusFields()) fb[name] = cfg.Fieldbus.*member;
  j["FIELDBUS"] = fb;
  json subnets = json::array();
  for (const CONFIG& c : cfg.Subnets) {
    json s = json::object();
    for (const auto& [name, member] : configFields()) s[name] = c.*member;
    s["NodeCount"] = int(c.NodeCount);
    s["CommandCount"] = int(c.CommandCount);
    // Only the first NodeCount nodes and CommandCount commands are written. The rest of each fixed
    // array is left out.
    json nodes = json::array();
    for (int i = 0; i < c.NodeCount; ++i)
      nodes.push_back({{"Address", c.Nodes[i].Address}, {"Name", c.Nodes[i].Name}});
    s["Nodes"] = nodes;
    json commands = json::array();
    for (int i = 0; i < c.CommandCount; ++i) {
      json m = json::object();
      for (const auto& [name, member] : commandFields()) m[name] = c.Commands[i].*member;
      m["NodeNumber"] = c.Commands[i].NodeNumber;
      commands.push_back(m);
    }
    s["Commands"] = commands;
    subnets.push_back(s);
  }
  j["CONFIG"] = subnets;
  return j;
}

}  // namespace

json configurationToJson(const Configuration& cfg) { return toJson<json>(cfg); }

nlohmann::ordered_json configurationToOrderedJson(const Configuration& cfg) {
  return toJson<nlohmann::ordered_json>(cfg);
}

// Every top-level key is required here, the feature flags included.
Configuration configurationFromJson(const json& j) {
  std::vector<std::string> keys = {"DeviceType", "FileVersion", "FIELDBUS", "CONFIG"};
  for (const auto& f : featureFlags()) keys.emplace_back(f.first);
  expectKeys(j, "", keys);

  Configuration cfg;
  long long type = intAt(j, "", "DeviceType");
  // The accepted range is whatever GatewayKind::isValidDeviceType allows; the message states it as
  // 0..7.
  if (!GatewayKind::isValidDeviceType(type)) fail("DeviceType", "应在 0..7 之内");
  cfg.DeviceType = static_cast<int>(type);
  long long version = intAt(j, "", "FileVersion");
  // The value must fit a non-negative int before the cast; for example, 2147483648 is refused.
  if (version < 0 || version > 0x7FFFFFFF) fail("FileVersion", "应为非负的 32 位整数");
  cfg.FileVersion = static_cast<int>(version);
  for (const auto& [name, member] : featureFlags()) {
    // Flags must be JSON booleans, so 0 and 1 are refused.
    if (!j.at(name).is_boolean()) fail(name, "应为 true 或 false");
    cfg.*member = j.at(name).get<bool>();
  }

  expectKeys(j.at("FIELDBUS"), "FIELDBUS", names(fieldbusFields()));
  for (const auto& [name, member] : fieldbusFields())
    cfg.Fieldbus.*member = textAt(j.at("FIELDBUS"), "FIELDBUS", name);

  const json& subnets = j.at("CONFIG");
  // Exactly kSubnetCount subnet objects are required; more or fewer fail.
  if (!subnets.is_array() || subnets.size() != kSubnetCount) fail("CONFIG", "应为含 4 个子网对象的数组");
  for (int k = 0; k < kSubnetCount; ++k) {
    CONFIG& c = cfg.Subnets[k];
    // Nodes are cleared first, so entries past the read NodeCount are empty, as readChg leaves
    // them.
    for (NodeEntry& n : c.Nodes) n = NodeEntry{"", ""};
    readSubnet(subnets[k], "CONFIG[" + std::to_string(k) + "]", c);
  }
  return cfg;
}

}  // namespace tarvex
