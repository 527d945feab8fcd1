/*
 * Resolves a FieldRef, which holds a record kind, 1-based subnet, node and command indices and a
 * field name, to the std::string it names inside a Configuration. It does this through one table
 * per record type that pairs each name with a pointer to a string member. fieldText checks the
 * kind and the indices against the subnet's counts, then searches the table by name. fieldPath
 * turns the same reference into a display path, and fieldNames lists each table's names in table
 * order. The tables are function-local statics built on first use, and their string_views point
 * into string literals, so they stay valid for the whole run.
 */
#include "FieldRef.h"

#include <utility>

namespace tarvex {
namespace {

// Pointer to a std::string data member of R, so only text members can appear in a table.
template <class R>
using Member = std::string R::*;

// A vector of pairs keeps the listed order, which fieldNames reports unchanged, and is searched
// linearly.
template <class R>
using Table = std::vector<std::pair<std::string_view, Member<R>>>;

const Table<FIELDBUS>& fieldbusTable() {
  static const Table<FIELDBUS> t = {
      {"BusType", &FIELDBUS::BusType},
      {"DeviceNetAddress", &FIELDBUS::DeviceNetAddress},
      {"DeviceNetBaud", &FIELDBUS::DeviceNetBaud},
      {"InputBytes", &FIELDBUS::InputBytes},
      {"OutputBytes", &FIELDBUS::OutputBytes},
      {"LengthByteOrConfigMode", &FIELDBUS::LengthByteOrConfigMode},
      {"TransactionOrConfigData", &FIELDBUS::TransactionOrConfigData},
      {"IpMode", &FIELDBUS::IpMode},
      {"IpAddress", &FIELDBUS::IpAddress},
      {"SubnetMask", &FIELDBUS::SubnetMask},
      {"GatewayAddress", &FIELDBUS::GatewayAddress},
      {"Dns1", &FIELDBUS::Dns1},
      {"Dns2", &FIELDBUS::Dns2},
  };
  return t;
}

const Table<CONFIG>& subnetTable() {
  static const Table<CONFIG> t = {
      {"DoubleErrorClear", &CONFIG::DoubleErrorClear},
      {"Protocol", &CONFIG::Protocol},
      {"MasterBaud", &CONFIG::MasterBaud},
      {"MasterDataBits", &CONFIG::MasterDataBits},
      {"MasterParity", &CONFIG::MasterParity},
      {"MasterStopBits", &CONFIG::MasterStopBits},
      {"MasterTransmission", &CONFIG::MasterTransmission},
      {"ResponseTimeout", &CONFIG::ResponseTimeout},
      {"PollDelay", &CONFIG::PollDelay},
      {"OutputMode", &CONFIG::OutputMode},
      {"PulseTime", &CONFIG::PulseTime},
      {"ScanRatio", &CONFIG::ScanRatio},
      {"CommandStatus", &CONFIG::CommandStatus},
      {"TimeoutAction", &CONFIG::TimeoutAction},
      {"TimeoutCount", &CONFIG::TimeoutCount},
      {"SlaveBaud", &CONFIG::SlaveBaud},
      {"SlaveDataBits", &CONFIG::SlaveDataBits},
      {"SlaveParity", &CONFIG::SlaveParity},
      {"SlaveStopBits", &CONFIG::SlaveStopBits},
      {"SlaveAddress", &CONFIG::SlaveAddress},
      {"SlaveTransmission", &CONFIG::SlaveTransmission},
      {"CustomBaud", &CONFIG::CustomBaud},
      {"CustomDataBits", &CONFIG::CustomDataBits},
      {"CustomParity", &CONFIG::CustomParity},
      {"CustomStopBits", &CONFIG::CustomStopBits},
      {"GenericBaud", &CONFIG::GenericBaud},
      {"GenericDataBits", &CONFIG::GenericDataBits},
      {"GenericParity", &CONFIG::GenericParity},
      {"GenericStopBits", &CONFIG::GenericStopBits},
      {"FrameControl", &CONFIG::FrameControl},
      {"CharTimeout", &CONFIG::CharTimeout},
      {"CharCount", &CONFIG::CharCount},
      {"AutoSend", &CONFIG::AutoSend},
      {"AutoSendPeriod", &CONFIG::AutoSendPeriod},
      {"UseCrc", &CONFIG::UseCrc},
      {"CommInterface", &CONFIG::CommInterface},
      {"DebugInterface", &CONFIG::DebugInterface},
      {"InputLengthByte", &CONFIG::InputLengthByte},
      {"StartChar", &CONFIG::StartChar},
      {"EndChar", &CONFIG::EndChar},
  };
  return t;
}

const Table<NodeEntry>& nodeTable() {
  static const Table<NodeEntry> t = {{"Address", &NodeEntry::Address}, {"Name", &NodeEntry::Name}};
  return t;
}

const Table<ModbusCommand>& commandTable() {
  static const Table<ModbusCommand> t = {
      {"SlaveAddress", &ModbusCommand::SlaveAddress},
      {"FunctionCode", &ModbusCommand::FunctionCode},
      {"StartAddress", &ModbusCommand::StartAddress},
      {"DataCount", &ModbusCommand::DataCount},
      {"MapAddress", &ModbusCommand::MapAddress},
      {"BitOffset", &ModbusCommand::BitOffset},
      {"ByteCount", &ModbusCommand::ByteCount},
      {"WordMapping", &ModbusCommand::WordMapping},
      {"CheckType", &ModbusCommand::CheckType},
      {"ScanMode", &ModbusCommand::ScanMode},
  };
  return t;
}

// Returns the address of the first entry whose name matches by content, so any view holding the
// same characters works. It returns nullptr when no entry matches. For example, "Dns1" against
// fieldbusTable() yields &record.Dns1.
template <class R>
std::string* lookup(R& record, const Table<R>& table, std::string_view name) {
  for (const auto& [n, member] : table)
    if (n == name) return &(record.*member);
  return nullptr;
}

// Copies the views in table order; they share the literals' lifetime.
template <class R>
std::vector<std::string_view> namesOf(const Table<R>& table) {
  std::vector<std::string_view> out;
  for (const auto& entry : table) out.push_back(entry.first);
  return out;
}

}  // namespace

// Fieldbus is handled first because it ignores the subnet index. Every other kind needs a subnet
// in 1..kSubnetCount. Node and command indices are checked against that subnet's NodeCount or
// CommandCount, then shifted to 0-based. For example, {Node, 1, 2, 0, "Address"} with NodeCount 3
// gives &cfg.subnet(1).Nodes[1].Address, and with NodeCount 1 it gives nullptr.
std::string* fieldText(Configuration& cfg, const FieldRef& f) {
  if (f.record == RecordKind::Fieldbus) return lookup(cfg.Fieldbus, fieldbusTable(), f.name);
  if (f.record == RecordKind::None || f.subnet < 1 || f.subnet > kSubnetCount) return nullptr;
  CONFIG& s = cfg.subnet(f.subnet);
  switch (f.record) {
    case RecordKind::Subnet: return lookup(s, subnetTable(), f.name);
    case RecordKind::Node:
      // The count check comes before indexing, so entries past NodeCount are never reached, even
      // if the array holds them.
      if (f.node < 1 || f.node > s.NodeCount) return nullptr;
      return lookup(s.Nodes[static_cast<size_t>(f.node - 1)], nodeTable(), f.name);
    case RecordKind::Command:
      if (f.command < 1 || f.command > s.CommandCount) return nullptr;
      return lookup(s.Commands[static_cast<size_t>(f.command - 1)], commandTable(), f.name);
    default: return nullptr;
  }
}

// Reuses the mutable lookup; this path only takes an address, and the result is handed back as
// const.
const std::string* fieldText(const Configuration& cfg, const FieldRef& f) {
  return fieldText(const_cast<Configuration&>(cfg), f);
}

// Does no validation: indices are printed exactly as given, in 1-based form. For example,
// {Command, 1, 0, 3, "MapAddress"} gives "子网1.Commands[3].MapAddress", and kind None gives just
// the bare name.
std::string fieldPath(const FieldRef& f) {
  const std::string name(f.name);
  switch (f.record) {
    case RecordKind::Fieldbus: return "FIELDBUS." + name;
    case RecordKind::Subnet: return "子网" + std::to_string(f.subnet) + "." + name;
    case RecordKind::Node:
      return "子网" + std::to_string(f.subnet) + ".Nodes[" + std::to_string(f.node) + "]." + name;
    case RecordKind::Command:
      return "子网" + std::to_string(f.subnet) + ".Commands[" + std::to_string(f.command) + "]." + name;
    default: return name;
  }
}

// Each list is built once on the first call, and the returned references stay valid afterwards.
// None, or any other value, gets the shared empty list.
const std::vector<std::string_view>& fieldNames(RecordKind record) {
  static const std::vector<std::string_view> fieldbus = namesOf(fieldbusTable());
  static const std::vector<std::string_view> subnet = namesOf(subnetTable());
  static const std::vector<std::string_view> node = namesOf(nodeTable());
  static const std::vector<std::string_view> command = namesOf(commandTable());
  static const std::vector<std::string_view> none;
  switch (record) {
    case RecordKind::Fieldbus: return fieldbus;
    case RecordKind::Subnet: return subnet;
    case RecordKind::Node: return node;
    case RecordKind::Command: return command;
    default: return none;
  }
}

}  // namespace tarvex
