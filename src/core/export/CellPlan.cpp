/*
 * Plans a spreadsheet export of a configuration as a template name plus a list of cells, each with
 * a sheet, row, column and text; it touches no file. planWorkbook picks the KL340 layout for
 * Profibus3 gateways, whose template depends on subnet 1's protocol, and the PZ layout for every
 * other kind. Static column tables map record fields to columns per template and protocol, and
 * PlanBuilder turns them into cells through put, putRow and putCommands. Row 1 of each sheet is
 * the template's header, so data starts at row 2; some branches also write header cells in row 1.
 */
#include "CellPlan.h"

#include <span>
#include <type_traits>

#include "config/OptionWords.h"
#include "text/Numbers.h"

namespace tarvex {
namespace {

// Written in the input and output byte columns when these counts are set in the Profibus master
// tool rather than in this configuration.
constexpr const char* kSetByMasterTool = "通过Profibus主站的组态软件设置";

// Where a field of a record goes in a row. A blank column writes a field that
// is not filled ("-1" or empty) as an empty cell.
template <typename Record>
struct FieldColumn {
  // Spreadsheet column, counted from 1 as in the templates.
  int column;
  std::string Record::*field;
  bool blankIfNotFilled = false;
};
using SubnetColumn = FieldColumn<CONFIG>;
using CommandColumn = FieldColumn<ModbusCommand>;

// Gateway type 3, sheet "子网", by subnet 1's protocol.
const SubnetColumn kKl340MasterSubnet[] = {
    {1, &CONFIG::Protocol},          {2, &CONFIG::MasterBaud},
    {3, &CONFIG::MasterDataBits},    {4, &CONFIG::MasterParity},
    {5, &CONFIG::MasterStopBits},    {6, &CONFIG::MasterTransmission},
    {7, &CONFIG::ResponseTimeout, true}, {8, &CONFIG::PollDelay, true},
    {9, &CONFIG::OutputMode},        {10, &CONFIG::ScanRatio, true},
    {11, &CONFIG::CommandStatus},    {12, &CONFIG::CommInterface},
};
const SubnetColumn kKl340SlaveSubnet[] = {
    {1, &CONFIG::Protocol},      {2, &CONFIG::SlaveBaud},     {3, &CONFIG::SlaveDataBits},
    {4, &CONFIG::SlaveParity},   {5, &CONFIG::SlaveStopBits}, {6, &CONFIG::SlaveAddress},
    {7, &CONFIG::SlaveTransmission}, {8, &CONFIG::CommInterface},
};
const SubnetColumn kKl340GenericSubnet[] = {
    {1, &CONFIG::Protocol},        {2, &CONFIG::GenericBaud},   {3, &CONFIG::GenericDataBits},
    {4, &CONFIG::GenericParity},   {5, &CONFIG::GenericStopBits}, {6, &CONFIG::FrameControl},
    {7, &CONFIG::CharTimeout},     {8, &CONFIG::CharCount},     {9, &CONFIG::AutoSend},
    {10, &CONFIG::AutoSendPeriod}, {11, &CONFIG::UseCrc},       {12, &CONFIG::CommInterface},
};

// Template "PZ", sheet "子网", one row per subnet (column 1 is its number).
const SubnetColumn kPzMasterSubnet[] = {
    {2, &CONFIG::Protocol},       {3, &CONFIG::MasterBaud},          {4, &CONFIG::MasterDataBits},
    {5, &CONFIG::MasterParity},   {6, &CONFIG::MasterStopBits},      {8, &CONFIG::MasterTransmission},
    {9, &CONFIG::ResponseTimeout, true}, {10, &CONFIG::PollDelay, true}, {11, &CONFIG::OutputMode},
    {12, &CONFIG::PulseTime, true}, {13, &CONFIG::ScanRatio, true},
};
const SubnetColumn kPzSlaveSubnet[] = {
    {2, &CONFIG::Protocol},      {3, &CONFIG::SlaveBaud},     {4, &CONFIG::SlaveDataBits},
    {5, &CONFIG::SlaveParity},   {6, &CONFIG::SlaveStopBits}, {7, &CONFIG::SlaveAddress},
    {8, &CONFIG::SlaveTransmission},
};
const SubnetColumn kPzCustomSubnet[] = {
    {2, &CONFIG::Protocol},     {3, &CONFIG::CustomBaud},     {4, &CONFIG::CustomDataBits},
    {5, &CONFIG::CustomParity}, {6, &CONFIG::CustomStopBits},
};
const SubnetColumn kPzGenericSubnet[] = {
    {2, &CONFIG::Protocol},      {3, &CONFIG::GenericBaud},     {4, &CONFIG::GenericDataBits},
    {5, &CONFIG::GenericParity}, {6, &CONFIG::GenericStopBits},
};
// Any other protocol writes only its name.
const SubnetColumn kPzOtherSubnet[] = {{2, &CONFIG::Protocol}};

// Sheet "命令列表"; column 1 is the running number, column 7 gets MapAddress + "H".
const CommandColumn kKl340Commands[] = {
    {2, &ModbusCommand::SlaveAddress, true}, {3, &ModbusCommand::FunctionCode},
    {4, &ModbusCommand::StartAddress, true}, {5, &ModbusCommand::DataCount, true},
    {6, &ModbusCommand::ByteCount, true},    {7, &ModbusCommand::MapAddress, true},
    {8, &ModbusCommand::BitOffset},          {9, &ModbusCommand::WordMapping},
    {10, &ModbusCommand::ScanMode},
};
// Same as the KL340 list, except that CheckType takes column 10 and ScanMode moves to 11.
const CommandColumn kPzCommands[] = {
    {2, &ModbusCommand::SlaveAddress, true}, {3, &ModbusCommand::FunctionCode},
    {4, &ModbusCommand::StartAddress, true}, {5, &ModbusCommand::DataCount, true},
    {6, &ModbusCommand::ByteCount, true},    {7, &ModbusCommand::MapAddress, true},
    {8, &ModbusCommand::BitOffset},          {9, &ModbusCommand::WordMapping},
    {10, &ModbusCommand::CheckType},         {11, &ModbusCommand::ScanMode},
};

// Ethernet gateway: captions and fields of "现场总线" columns 2 to 7.
struct EthernetColumn {
  const char* caption;
  std::string FIELDBUS::*field;
};
// Written in order from column 2, with the caption in row 1 and the value in row 2.
const EthernetColumn kEthernetFieldbus[] = {
    {"IP设定方式", &FIELDBUS::IpMode},      {"IP地址", &FIELDBUS::IpAddress},
    {"子网掩码", &FIELDBUS::SubnetMask},    {"网关地址", &FIELDBUS::GatewayAddress},
    {"DNS1", &FIELDBUS::Dns1},              {"DNS2", &FIELDBUS::Dns2},
};

template <typename Record>
std::string cellTextOf(const Record& record, const FieldColumn<Record>& col) {
  // The blank check runs first, so an unfilled MapAddress stays empty instead of becoming "H". A
  // filled one such as "1000" is written as "1000H".
  const std::string& value = record.*col.field;
  if (col.blankIfNotFilled && notFilled(value)) return {};
  if constexpr (std::is_same_v<Record, ModbusCommand>) {
    if (col.field == &ModbusCommand::MapAddress) return value + "H";
  }
  return value;
}

class PlanBuilder {
 public:
  explicit PlanBuilder(WorkbookPlan& plan) : plan_(plan) {}

  void put(const char* sheet, int row, int column, std::string text) {
    // Cells are only appended. A later cell at the same sheet, row and column is listed too, not
    // merged.
    plan_.cells.push_back({sheet, row, column, std::move(text)});
  }

  template <typename Record>
  void putRow(const char* sheet, int row, const Record& record,
              std::span<const FieldColumn<Record>> columns) {
    for (const auto& col : columns) put(sheet, row, col.column, cellTextOf(record, col));
  }

  // The commands of one subnet from the given row, numbered on; returns the next row.
  int putCommands(const CONFIG& subnet, int row, std::span<const CommandColumn> columns) {
    // The running number is row - 1, so row 2 gets 1. planPz passes the returned row on, so
    // numbering runs across subnets: 3 commands in subnet 1 and 2 in subnet 2 fill rows 2..6
    // numbered 1..5.
    for (int i = 0; i < subnet.CommandCount; ++i, ++row) {
      put(kCommandSheet, row, 1, decimalText(row - 1));
      putRow<ModbusCommand>(kCommandSheet, row, subnet.Commands[static_cast<size_t>(i)], columns);
    }
    return row;
  }

 private:
  WorkbookPlan& plan_;
};

// Only subnet 1 is exported. A protocol other than Modbus master, Modbus slave or generic has no
// KL340 template and yields nullopt.
std::optional<WorkbookPlan> planKl340(const Configuration& cfg) {
  const CONFIG& s1 = cfg.subnet(1);
  WorkbookPlan plan;
  std::span<const SubnetColumn> subnetColumns;
  if (s1.Protocol == words::ModbusMaster) {
    plan.templateName = kTemplateKl340Master;
    subnetColumns = kKl340MasterSubnet;
  } else if (s1.Protocol == words::ModbusSlave) {
    plan.templateName = kTemplateKl340Slave;
    subnetColumns = kKl340SlaveSubnet;
  } else if (s1.Protocol == words::Generic) {
    plan.templateName = kTemplateKl340Generic;
    subnetColumns = kKl340GenericSubnet;
  } else {
    return std::nullopt;
  }
  PlanBuilder b(plan);
  const FIELDBUS& fb = cfg.Fieldbus;
  b.put(kFieldbusSheet, 2, 1, words::BusProfibus);
  b.put(kFieldbusSheet, 2, 2, words::SetByRotarySwitch);
  b.put(kFieldbusSheet, 2, 3, words::Adaptive);
  // With FeatureV300, the byte counts are set in the master tool, and columns 6 and 7 take subnet
  // 1's timeout action and count. Otherwise the fieldbus byte counts are written, and column 6
  // holds InputLengthByte unless the protocol is generic.
  if (cfg.FeatureV300) {
    b.put(kFieldbusSheet, 2, 4, kSetByMasterTool);
    b.put(kFieldbusSheet, 2, 5, kSetByMasterTool);
    b.put(kFieldbusSheet, 2, 6, s1.TimeoutAction);
    b.put(kFieldbusSheet, 2, 7, s1.TimeoutCount);
  } else {
    b.put(kFieldbusSheet, 2, 4, fb.InputBytes);
    b.put(kFieldbusSheet, 2, 5, fb.OutputBytes);
    if (s1.Protocol != words::Generic) b.put(kFieldbusSheet, 2, 6, s1.InputLengthByte);
  }
  b.putRow<CONFIG>(kSubnetSheet, 2, s1, subnetColumns);
  // The command sheet is filled only for a Modbus master subnet.
  if (s1.Protocol == words::ModbusMaster) b.putCommands(s1, 2, kKl340Commands);
  return plan;
}

void planPzFieldbus(const Configuration& cfg, PlanBuilder& b) {
  const FIELDBUS& fb = cfg.Fieldbus;
  const CONFIG& s1 = cfg.subnet(1);
  // The fieldbus row depends on the gateway kind. Kinds without a case leave the sheet as the
  // template has it.
  switch (cfg.DeviceType) {
    case GatewayKind::DeviceNet:
      b.put(kFieldbusSheet, 2, 1, words::BusDeviceNet);
      // An unfilled DeviceNet address goes out as an empty cell rather than its raw value.
      b.put(kFieldbusSheet, 2, 2, notFilled(fb.DeviceNetAddress) ? std::string() : fb.DeviceNetAddress);
      b.put(kFieldbusSheet, 2, 3, fb.DeviceNetBaud);
      b.put(kFieldbusSheet, 2, 4, fb.InputBytes);
      b.put(kFieldbusSheet, 2, 5, fb.OutputBytes);
      break;
    case GatewayKind::Profibus1:
    case GatewayKind::Profibus7:
      b.put(kFieldbusSheet, 2, 1, words::BusProfibus);
      // With FeatureV244, the byte counts come from the master tool, and column 6 is relabelled
      // and takes DoubleErrorClear.
      if (cfg.FeatureV244) {
        b.put(kFieldbusSheet, 2, 4, kSetByMasterTool);
        b.put(kFieldbusSheet, 2, 5, kSetByMasterTool);
        b.put(kFieldbusSheet, 1, 6, "输入数据双误清零");
        b.put(kFieldbusSheet, 2, 6, s1.DoubleErrorClear);
      } else {
        b.put(kFieldbusSheet, 2, 4, fb.InputBytes);
        b.put(kFieldbusSheet, 2, 5, fb.OutputBytes);
        // The two combined fieldbus fields are written only under FeatureV233A or FeatureV246.
        if (cfg.FeatureV233A || cfg.FeatureV246) {
          b.put(kFieldbusSheet, 2, 6, fb.LengthByteOrConfigMode);
          b.put(kFieldbusSheet, 2, 7, fb.TransactionOrConfigData);
        }
      }
      break;
    case GatewayKind::Ethernet: {
      b.put(kFieldbusSheet, 2, 1, words::BusEthernetIp);
      int column = 2;
      for (const auto& col : kEthernetFieldbus) {
        b.put(kFieldbusSheet, 1, column, col.caption);
        b.put(kFieldbusSheet, 2, column, fb.*col.field);
        ++column;
      }
      break;
    }
    case GatewayKind::Profibus5:
    case GatewayKind::Profibus6:
      b.put(kFieldbusSheet, 2, 1, words::BusProfibus);
      b.put(kFieldbusSheet, 2, 2, words::SetByRotarySwitch);
      b.put(kFieldbusSheet, 2, 3, words::Adaptive);
      b.put(kFieldbusSheet, 2, 4, kSetByMasterTool);
      b.put(kFieldbusSheet, 2, 5, kSetByMasterTool);
      // Only Profibus6 gets column 6, with its own header, for subnet 1's input length byte.
      if (cfg.kind().is(GatewayKind::Profibus6)) {
        b.put(kFieldbusSheet, 1, 6, "Profibus输入有效数据长度");
        b.put(kFieldbusSheet, 2, 6, s1.InputLengthByte);
      }
      break;
    default:  // kind 2 has no fieldbus item; unknown kinds write nothing either
      break;
  }
}

// The columns depend on each subnet's own protocol, so rows in one sheet can fill different
// columns.
std::span<const SubnetColumn> pzSubnetColumns(const std::string& protocol) {
  if (protocol == words::ModbusMaster) return kPzMasterSubnet;
  if (protocol == words::ModbusSlave) return kPzSlaveSubnet;
  if (protocol == words::Custom) return kPzCustomSubnet;
  if (protocol == words::Generic) return kPzGenericSubnet;
  return kPzOtherSubnet;
}


WorkbookPlan planPz(const Configuration& cfg) {
  WorkbookPlan plan;
  plan.templateName = kTemplatePz;
  PlanBuilder b(plan);
  planPzFieldbus(cfg, b);

  // The Ethernet gateway relabels column 1 of the subnet sheet and, below, column 10 of the
  // command sheet.
  if (cfg.kind().isEthernet()) b.put(kSubnetSheet, 1, 1, "子网");
  if (cfg.FeatureV233B) {
    b.put(kSubnetSheet, 1, 14, "通信接口");
    b.put(kSubnetSheet, 1, 15, "调试接口");
  }
  // The Ethernet gateway lists both subnets whatever FeatureV312 says.
  const int subnetRows = cfg.kind().isEthernet() ? 2 : cfg.usedSubnetCount();
  for (int number = 1; number <= subnetRows; ++number) {
    const CONFIG& s = cfg.subnet(number);
    const int row = number + 1;
    b.put(kSubnetSheet, row, 1, decimalText(number));
    b.putRow<CONFIG>(kSubnetSheet, row, s, pzSubnetColumns(s.Protocol));
    if (cfg.FeatureV233B) {
      b.put(kSubnetSheet, row, 14, s.CommInterface);
      // The debug interface is derived rather than read: "RS485" gives "RS232", and any other text
      // gives "RS485".
      b.put(kSubnetSheet, row, 15, s.CommInterface == "RS485" ? "RS232" : "RS485");
    }
  }

  if (cfg.kind().isEthernet()) b.put(kCommandSheet, 1, 10, "子网");
  int row = 2;
  // All kSubnetCount subnets are walked whatever usedSubnetCount says. A subnet with CommandCount
  // 0 adds no rows.
  for (int number = 1; number <= kSubnetCount; ++number)
    row = b.putCommands(cfg.subnet(number), row, kPzCommands);
  return plan;
}

}  // namespace

std::optional<WorkbookPlan> planWorkbook(const Configuration& cfg) {
  // Only Profibus3 can fail, through planKl340; the PZ plan is always produced.
  if (cfg.kind().is(GatewayKind::Profibus3)) return planKl340(cfg);
  return planPz(cfg);
}

}  // namespace tarvex
