/*
 * Table-driven tests of planWorkbook. Each case builds a configuration and names the template the
 * plan must use, or nullptr when no plan may be returned. It then lists cells by sheet, row and
 * column with their expected texts. Row 1 holds header labels and data starts in row 2. For sheets
 * listed as exact, the planned cells must equal the expected ones. Other cases instead list cells
 * that must not be planned at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "config/OptionWords.h"
#include "export/CellPlan.h"

namespace tarvex {
namespace {

using Edit = std::function<void(Configuration&)>;

// before runs ahead of ResetConfiguration, so any setting the reset reads can be given there.
// after runs once the reset and the bus type are done, so only its values are sure to reach
// planWorkbook as written.
Configuration kind(int deviceType, const Edit& before, const Edit& after) {
  Configuration cfg;
  cfg.DeviceType = deviceType;
  if (before) before(cfg);
  ResetConfiguration(cfg);
  cfg.Fieldbus.BusType = busTypeForDeviceType(deviceType);
  if (after) after(cfg);
  return cfg;
}

// Apart from slave, map address and check type, every command is alike: function 3, start 100, two
// data, four bytes, NodeNumber 1.
ModbusCommand command(std::string slave, std::string map = "0", std::string checkType = "CRC") {
  ModbusCommand c;
  c.SlaveAddress = std::move(slave);
  c.FunctionCode = "3";
  c.StartAddress = "100";
  c.DataCount = "2";
  c.MapAddress = std::move(map);
  c.BitOffset = "0";
  c.ByteCount = "4";
  c.WordMapping = words::SwapNone;
  c.CheckType = std::move(checkType);
  c.ScanMode = words::ScanFast;
  c.NodeNumber = 1;
  return c;
}

// Sets NodeCount to 1, so NodeNumber 1 of every added command is within range. New commands go
// after those already counted, so several calls add up.
void addCommands(CONFIG& s, std::initializer_list<ModbusCommand> commands) {
  s.NodeCount = 1;
  for (const ModbusCommand& c : commands) {
    s.Commands[static_cast<size_t>(int(s.CommandCount))] = c;
    ++s.CommandCount;
  }
}

constexpr const char* FB = kFieldbusSheet;
constexpr const char* SN = kSubnetSheet;
constexpr const char* CM = kCommandSheet;
// Expected in fieldbus columns 4 and 5 in some Profibus cases where others expect "112".
constexpr const char* kByMaster = "通过Profibus主站的组态软件设置";

struct PlanCase {
  const char* name;
  std::function<Configuration()> make;
  const char* templateName;  // nullptr: no workbook is made
  // Cells that must be planned with these texts.
  std::vector<CellText> expected;
  // Sheets whose planned cells must be exactly the expected ones (none when
  // nothing is expected).
  std::set<std::string> exactSheets;
  // Cells that must not be planned at all (text ignored).
  std::vector<CellText> absent;
};

// Lets gtest print a failing parameter by its name instead of by its bytes.
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

// In the first case the exact sheets show that only row 1 column 1 of the subnet sheet has a
// header. The generic row 2 stops at column 6. The master row 3 skips column 7, and with no
// commands the command sheet holds only its column 10 header.
const PlanCase kCases[] = {
    {"EthernetNewConfiguration", [] { return newConfiguration(); }, kTemplatePz,
     {{FB, 1, 2, "IP设定方式"}, {FB, 1, 3, "IP地址"}, {FB, 1, 4, "子网掩码"}, {FB, 1, 5, "网关地址"},
      {FB, 1, 6, "DNS1"}, {FB, 1, 7, "DNS2"}, {FB, 2, 1, "EtherNet/IP"}, {FB, 2, 2, "静态配置"},
      {FB, 2, 3, "192.168.0.110"}, {FB, 2, 4, "255.255.255.0"}, {FB, 2, 5, "192.168.0.1"},
      {FB, 2, 6, "0.0.0.0"}, {FB, 2, 7, "0.0.0.0"},
      {SN, 1, 1, "子网"},
      {SN, 2, 1, "1"}, {SN, 2, 2, "通用模式"}, {SN, 2, 3, "19200"}, {SN, 2, 4, "8"}, {SN, 2, 5, "无"},
      {SN, 2, 6, "1"},
      {SN, 3, 1, "2"}, {SN, 3, 2, "Modbus主站"}, {SN, 3, 3, "19200"}, {SN, 3, 4, "8"}, {SN, 3, 5, "无"},
      {SN, 3, 6, "1"}, {SN, 3, 8, "RTU"}, {SN, 3, 9, "300"}, {SN, 3, 10, "0"}, {SN, 3, 11, "逢变输出"},
      {SN, 3, 12, ""}, {SN, 3, 13, "10"},
      {CM, 1, 10, "子网"}},
     {FB, SN, CM}, {}},

    {"EthernetCommandsCarryCheckType",
     [] {
       Configuration cfg = newConfiguration();
       // Map address "10" is planned as "10H", and check type "LRC" lands in column 10 under the
       // header in row 1.
       addCommands(cfg.subnet(2), {command("7", "10", "LRC")});
       return cfg;
     },
     kTemplatePz,
     {{CM, 1, 10, "子网"}, {CM, 2, 1, "1"}, {CM, 2, 2, "7"}, {CM, 2, 3, "3"}, {CM, 2, 4, "100"},
      {CM, 2, 5, "2"}, {CM, 2, 6, "4"}, {CM, 2, 7, "10H"}, {CM, 2, 8, "0"}, {CM, 2, 9, "不交换"},
      {CM, 2, 10, "LRC"}, {CM, 2, 11, "快速扫描"}},
     {CM}, {}},

    {"FourSubnetsNumberedWithoutGap",
     [] {
       // Subnets 1 and 3 get three and two commands. Column 1 numbers them 1 to 5 with no restart
       // per subnet and no gap for the empty subnet 2.
       return kind(2, nullptr, [](Configuration& cfg) {
         addCommands(cfg.subnet(1), {command("11"), command("12"), command("13")});
         addCommands(cfg.subnet(3), {command("31"), command("32")});
       });
     },
     kTemplatePz,
     {{CM, 2, 1, "1"}, {CM, 2, 2, "11"}, {CM, 3, 1, "2"}, {CM, 3, 2, "12"}, {CM, 4, 1, "3"},
      {CM, 4, 2, "13"}, {CM, 5, 1, "4"}, {CM, 5, 2, "31"}, {CM, 6, 1, "5"}, {CM, 6, 2, "32"},
      {SN, 2, 1, "1"}, {SN, 3, 1, "2"}, {SN, 4, 1, "3"}, {SN, 5, 1, "4"}},
     {FB},
     {{CM, 7, 1, ""}, {CM, 1, 10, ""}, {SN, 1, 1, ""}, {SN, 6, 1, ""}}},

    {"Kl340SlaveEndsAtColumn8WithoutCommands",
     [] {
       // The slave subnet does get a command, yet the command sheet is exact with nothing
       // expected, so no command cells are planned. The subnet row ends at column 8.
       return kind(3, nullptr, [](Configuration& cfg) {
         CONFIG& s = cfg.subnet(1);
         s.Protocol = words::ModbusSlave;
         s.SlaveAddress = "5";
         addCommands(s, {command("9")});
       });
     },
     kTemplateKl340Slave,
     {{SN, 2, 1, "Modbus从站"}, {SN, 2, 2, "19200"}, {SN, 2, 3, "8"}, {SN, 2, 4, "无"}, {SN, 2, 5, "1"},
      {SN, 2, 6, "5"}, {SN, 2, 7, "RTU"}, {SN, 2, 8, "RS485"},
      {FB, 2, 1, "Profibus"}, {FB, 2, 2, "通过旋码开关设置"}, {FB, 2, 3, "自适应"}, {FB, 2, 4, "112"},
      {FB, 2, 5, "112"}, {FB, 2, 6, "关闭"}},
     {SN, CM, FB}, {}},

    {"Kl340MasterCommandsBlankAndHex",
     [] {
       return kind(3, nullptr, [](Configuration& cfg) {
         CONFIG& s = cfg.subnet(1);
         // Each "-1" here is planned as a blank cell: the response timeout in column 7, and the
         // slave address, data count and map address of the first command.
         s.ResponseTimeout = "-1";
         ModbusCommand unmapped = command("-1", "-1");
         unmapped.DataCount = "-1";
         // The second command's map address "4000" is planned as "4000H". With no check type
         // column, column 10 holds the scan mode.
         addCommands(s, {unmapped, command("2", "4000")});
       });
     },
     kTemplateKl340Master,
     {{SN, 2, 1, "Modbus主站"}, {SN, 2, 2, "19200"}, {SN, 2, 3, "8"}, {SN, 2, 4, "无"}, {SN, 2, 5, "1"},
      {SN, 2, 6, "RTU"}, {SN, 2, 7, ""}, {SN, 2, 8, "0"}, {SN, 2, 9, "逢变输出"}, {SN, 2, 10, "10"},
      {SN, 2, 11, "关闭"}, {SN, 2, 12, "RS485"},
      {CM, 2, 1, "1"}, {CM, 2, 2, ""}, {CM, 2, 3, "3"}, {CM, 2, 4, "100"}, {CM, 2, 5, ""}, {CM, 2, 6, "4"},
      {CM, 2, 7, ""}, {CM, 2, 8, "0"}, {CM, 2, 9, "不交换"}, {CM, 2, 10, "快速扫描"},
      {CM, 3, 1, "2"}, {CM, 3, 2, "2"}, {CM, 3, 3, "3"}, {CM, 3, 4, "100"}, {CM, 3, 5, "2"}, {CM, 3, 6, "4"},
      {CM, 3, 7, "4000H"}, {CM, 3, 8, "0"}, {CM, 3, 9, "不交换"}, {CM, 3, 10, "快速扫描"}},
     {SN, CM}, {}},

    {"Kl340GenericWithTimeoutOptions",
     [] {
       return kind(
           3, [](Configuration& cfg) { cfg.FeatureV300 = true; },
           [](Configuration& cfg) {
             CONFIG& s = cfg.subnet(1);
             s.Protocol = words::Generic;
             s.TimeoutAction = words::TimeoutHold;
             s.TimeoutCount = "7";
           });
     },
     kTemplateKl340Generic,
     {{FB, 2, 1, "Profibus"}, {FB, 2, 2, "通过旋码开关设置"}, {FB, 2, 3, "自适应"}, {FB, 2, 4, kByMaster},
      {FB, 2, 5, kByMaster}, {FB, 2, 6, "保持"}, {FB, 2, 7, "7"},
      {SN, 2, 1, "通用模式"}, {SN, 2, 2, "19200"}, {SN, 2, 3, "8"}, {SN, 2, 4, "无"}, {SN, 2, 5, "1"},
      {SN, 2, 6, "字符超时"}, {SN, 2, 7, "10"}, {SN, 2, 8, "111"}, {SN, 2, 9, "关闭"}, {SN, 2, 10, "1000"},
      {SN, 2, 11, "关闭"}, {SN, 2, 12, "RS485"}},
     {FB, SN, CM}, {}},

    {"Kl340GenericWithoutLengthByte",
     [] { return kind(3, nullptr, [](Configuration& cfg) { cfg.subnet(1).Protocol = words::Generic; }); },
     kTemplateKl340Generic, {{FB, 2, 4, "112"}, {FB, 2, 5, "112"}}, {}, {{FB, 2, 6, ""}, {FB, 2, 7, ""}}},

    {"Kl340CustomProtocolMakesNoWorkbook",
     [] { return kind(3, nullptr, [](Configuration& cfg) { cfg.subnet(1).Protocol = words::Custom; }); },
     nullptr, {}, {}, {}},

    {"DeviceNetUnfilledAddressIsBlank",
     [] { return kind(0, nullptr, [](Configuration& cfg) { cfg.Fieldbus.DeviceNetAddress = "-1"; }); },
     kTemplatePz,
     {{FB, 2, 1, "DeviceNet"}, {FB, 2, 2, ""}, {FB, 2, 3, "125K"}, {FB, 2, 4, "64"}, {FB, 2, 5, "64"}},
     {FB}, {}},

    {"ProfibusDoubleErrorClear",
     [] { return kind(1, [](Configuration& cfg) { cfg.FeatureV244 = true; }, nullptr); }, kTemplatePz,
     {{FB, 2, 1, "Profibus"}, {FB, 2, 4, kByMaster}, {FB, 2, 5, kByMaster}, {FB, 1, 6, "输入数据双误清零"},
      {FB, 2, 6, "开启"}},
     {FB}, {}},

    {"ProfibusConfigurationMode",
     [] {
       // The configuration data text is planned unchanged in fieldbus column 7.
       return kind(7, [](Configuration& cfg) { cfg.FeatureV246 = true; },
                   [](Configuration& cfg) { cfg.Fieldbus.TransactionOrConfigData = "01 02"; });
     },
     kTemplatePz,
     {{FB, 2, 1, "Profibus"}, {FB, 2, 4, "112"}, {FB, 2, 5, "112"}, {FB, 2, 6, "使用字节数选择"},
      {FB, 2, 7, "01 02"}},
     {FB}, {}},

    {"ProfibusPlain", [] { return kind(1, nullptr, nullptr); }, kTemplatePz,
     {{FB, 2, 1, "Profibus"}, {FB, 2, 4, "112"}, {FB, 2, 5, "112"}}, {FB}, {}},

    {"ProfibusSlaveByRotarySwitch", [] { return kind(5, nullptr, nullptr); }, kTemplatePz,
     {{FB, 2, 1, "Profibus"}, {FB, 2, 2, "通过旋码开关设置"}, {FB, 2, 3, "自适应"}, {FB, 2, 4, kByMaster},
      {FB, 2, 5, kByMaster},
      {SN, 2, 1, "1"}, {SN, 2, 2, "Modbus从站"}, {SN, 2, 3, "19200"}, {SN, 2, 4, "8"}, {SN, 2, 5, "无"},
      {SN, 2, 6, "1"}, {SN, 2, 7, "1"}, {SN, 2, 8, "RTU"}},
     {FB, SN}, {}},

    {"ProfibusInputLengthStopsAtColumn6",
     [] { return kind(6, nullptr, [](Configuration& cfg) { cfg.subnet(1).InputLengthByte = "开启"; }); },
     kTemplatePz,
     {{FB, 2, 1, "Profibus"}, {FB, 2, 2, "通过旋码开关设置"}, {FB, 2, 3, "自适应"}, {FB, 2, 4, kByMaster},
      {FB, 2, 5, kByMaster}, {FB, 1, 6, "Profibus输入有效数据长度"}, {FB, 2, 6, "开启"}},
     {FB}, {}},

    {"SerialInterfacesColumns",
     [] {
       // FeatureV233B brings subnet columns 14 and 15 with header labels. Subnet 2, with swapped
       // interfaces, is row 3. Rows 2 and 5 keep RS485 and RS232, and row 6 must not exist.
       return kind(2, [](Configuration& cfg) { cfg.FeatureV233B = true; },
                   [](Configuration& cfg) {
                     cfg.subnet(2).CommInterface = "RS232";
                     cfg.subnet(2).DebugInterface = "RS485";
                   });
     },
     kTemplatePz,
     {{SN, 1, 14, "通信接口"}, {SN, 1, 15, "调试接口"}, {SN, 2, 14, "RS485"}, {SN, 2, 15, "RS232"},
      {SN, 3, 14, "RS232"}, {SN, 3, 15, "RS485"}, {SN, 5, 14, "RS485"}, {SN, 5, 15, "RS232"}},
     {}, {{SN, 6, 14, ""}}},

    {"CustomAndSlaveSubnetsTakeTheirOwnSettings",
     [] {
       // Each subnet's protocol selects its own settings. The custom row reads the Custom fields,
       // the slave row reads the Slave fields and the slave address, and the generic row reads
       // GenericBaud. The master row skips column 7 and fills up to column 13.
       return kind(2, nullptr, [](Configuration& cfg) {
         CONFIG& custom = cfg.subnet(2);
         custom.Protocol = words::Custom;
         custom.CustomBaud = "4800";
         custom.CustomDataBits = "7";
         custom.CustomParity = words::ParityEven;
         custom.CustomStopBits = "2";
         CONFIG& slave = cfg.subnet(3);
         slave.Protocol = words::ModbusSlave;
         slave.SlaveBaud = "9600";
         slave.SlaveAddress = "12";
         slave.SlaveTransmission = "ASCII";
         cfg.subnet(4).Protocol = words::Generic;
         cfg.subnet(4).GenericBaud = "57600";
       });
     },
     kTemplatePz,
     {{SN, 2, 1, "1"}, {SN, 2, 2, "Modbus主站"}, {SN, 2, 3, "19200"}, {SN, 2, 4, "8"}, {SN, 2, 5, "无"},
      {SN, 2, 6, "1"}, {SN, 2, 8, "RTU"}, {SN, 2, 9, "300"}, {SN, 2, 10, "0"}, {SN, 2, 11, "逢变输出"},
      {SN, 2, 12, ""}, {SN, 2, 13, "10"},
      {SN, 3, 1, "2"}, {SN, 3, 2, "自定义协议"}, {SN, 3, 3, "4800"}, {SN, 3, 4, "7"}, {SN, 3, 5, "偶校验"},
      {SN, 3, 6, "2"},
      {SN, 4, 1, "3"}, {SN, 4, 2, "Modbus从站"}, {SN, 4, 3, "9600"}, {SN, 4, 4, "8"}, {SN, 4, 5, "无"},
      {SN, 4, 6, "1"}, {SN, 4, 7, "12"}, {SN, 4, 8, "ASCII"},
      {SN, 5, 1, "4"}, {SN, 5, 2, "通用模式"}, {SN, 5, 3, "57600"}, {SN, 5, 4, "8"}, {SN, 5, 5, "无"},
      {SN, 5, 6, "1"}},
     {SN}, {}},
};

using Address = std::tuple<std::string, int, int>;

// A repeated address keeps the later text and adds no entry. Comparing sizes after this is how a
// cell planned twice is caught.
std::map<Address, std::string> cellsOf(const std::vector<CellText>& cells) {
  std::map<Address, std::string> out;
  for (const CellText& c : cells) out[{c.sheet, c.row, c.column}] = c.text;
  return out;
}

class CellPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(CellPlanTest, PlansTheCells) {
  const PlanCase& tc = GetParam();
  // make() is called here, so every case gets a freshly built configuration.
  std::optional<WorkbookPlan> plan = planWorkbook(tc.make());
  if (!tc.templateName) {
    EXPECT_FALSE(plan.has_value());
    return;
  }
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(plan->templateName, tc.templateName);
  std::map<Address, std::string> planned = cellsOf(plan->cells);
  EXPECT_EQ(planned.size(), plan->cells.size()) << "a cell is planned twice";
  for (const CellText& e : tc.expected) {
    auto it = planned.find({e.sheet, e.row, e.column});
    ASSERT_NE(it, planned.end()) << e.sheet << " row " << e.row << " column " << e.column;
    EXPECT_EQ(it->second, e.text) << e.sheet << " row " << e.row << " column " << e.column;
  }
  // Both sides are filtered to one sheet. A sheet with no expected cells therefore requires that
  // nothing at all is planned there.
  for (const std::string& sheet : tc.exactSheets) {
    std::map<Address, std::string> want, got;
    for (const auto& [address, text] : cellsOf(tc.expected))
      if (std::get<0>(address) == sheet) want[address] = text;
    for (const auto& [address, text] : planned)
      if (std::get<0>(address) == sheet) got[address] = text;
    EXPECT_EQ(got, want) << "sheet " << sheet;
  }
  for (const CellText& a : tc.absent)
    EXPECT_FALSE(planned.contains({a.sheet, a.row, a.column}))
        << a.sheet << " row " << a.row << " column " << a.column;
}

// Test names come from the case names, so each must be unique and a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Configurations, CellPlanTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tarvex
