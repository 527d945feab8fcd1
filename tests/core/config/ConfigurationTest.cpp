/*
 * Checks the Configuration model: the fixed defaults of newConfiguration, how ResetConfiguration
 * picks defaults from the device type and feature flags while wiping older data, the range-checked
 * node and command counts, and how many subnets each kind uses.
 */
#include <gtest/gtest.h>

#include "config/Configuration.h"

namespace tarvex {
namespace {

TEST(Configuration, NewConfigurationIsTheEthernetGateway) {
  const Configuration cfg = newConfiguration();
  EXPECT_EQ(cfg.DeviceType, 4);
  EXPECT_EQ(cfg.FileVersion, 312);
  EXPECT_TRUE(cfg.FeatureV312);
  EXPECT_FALSE(cfg.FeatureV233A || cfg.FeatureV233B || cfg.FeatureV243 || cfg.FeatureV244 ||
               cfg.FeatureV245 || cfg.FeatureV246 || cfg.FeatureV300);
  EXPECT_EQ(cfg.Fieldbus.BusType, "EtherNet/IP");
  EXPECT_EQ(cfg.Fieldbus.InputBytes, "8");
  EXPECT_EQ(cfg.Fieldbus.OutputBytes, "8");
  EXPECT_EQ(cfg.Fieldbus.LengthByteOrConfigMode, "关闭");
  EXPECT_EQ(cfg.Fieldbus.TransactionOrConfigData, "开启");
  EXPECT_EQ(cfg.Fieldbus.DeviceNetBaud, "125K");
  EXPECT_EQ(cfg.subnet(1).Protocol, "通用模式");
  EXPECT_EQ(cfg.subnet(1).DoubleErrorClear, "开启");
  for (int k = 2; k <= 4; ++k) {
    EXPECT_EQ(cfg.subnet(k).Protocol, "Modbus主站") << k;
    EXPECT_EQ(cfg.subnet(k).DoubleErrorClear, "") << k;
  }
  // Every subnet, used or not, gets the same node and command defaults; indices 7 and 47 are the
  // highest the count limits tested below allow.
  for (const CONFIG& c : cfg.Subnets) {
    EXPECT_EQ(c.NodeCount, 0);
    EXPECT_EQ(c.CommandCount, 0);
    EXPECT_EQ(c.PulseTime, "-1");
    EXPECT_EQ(c.Nodes[7].Address, "-1");
    EXPECT_EQ(c.Nodes[7].Name, "新节点");
    EXPECT_EQ(c.Commands[47].WordMapping, "不交换");
    EXPECT_EQ(c.Commands[47].ScanMode, "快速扫描");
    EXPECT_EQ(c.Commands[47].NodeNumber, 0);
  }
}

// One row of the reset table: the kind and flags going in, then the texts expected out.
struct ResetCase {
  int deviceType;
  bool v233a, v233b, v243, v244, v312;
  const char* inputBytes;
  const char* protocol1;
  const char* slaveAddress1;
  const char* wordMapping;
  const char* deviceNetBaud;
  const char* lengthByteMode;
  const char* outputMode1;
};

class ResetDefaults : public testing::TestWithParam<ResetCase> {};

TEST_P(ResetDefaults, FollowKindAndFlags) {
  const ResetCase& p = GetParam();
  Configuration cfg;
  cfg.DeviceType = p.deviceType;
  cfg.FeatureV233A = p.v233a;
  cfg.FeatureV233B = p.v233b;
  cfg.FeatureV243 = p.v243;
  cfg.FeatureV244 = p.v244;
  cfg.FeatureV312 = p.v312;
  cfg.subnet(2).NodeCount = 3;  // leftovers from an earlier configuration go
  cfg.subnet(2).Commands[0].FunctionCode = "3";
  ResetConfiguration(cfg);
  EXPECT_EQ(cfg.Fieldbus.InputBytes, p.inputBytes);
  // OutputBytes is expected to equal InputBytes in every row.
  EXPECT_EQ(cfg.Fieldbus.OutputBytes, p.inputBytes);
  EXPECT_EQ(cfg.subnet(1).Protocol, p.protocol1);
  EXPECT_EQ(cfg.subnet(1).SlaveAddress, p.slaveAddress1);
  EXPECT_EQ(cfg.subnet(3).Commands[5].WordMapping, p.wordMapping);
  EXPECT_EQ(cfg.Fieldbus.DeviceNetBaud, p.deviceNetBaud);
  EXPECT_EQ(cfg.Fieldbus.LengthByteOrConfigMode, p.lengthByteMode);
  EXPECT_EQ(cfg.subnet(1).OutputMode, p.outputMode1);
  // These do not depend on the row: BusType and subnet 2's protocol come out the same for every
  // kind.
  EXPECT_EQ(cfg.Fieldbus.BusType, "DeviceNet");
  EXPECT_EQ(cfg.subnet(2).NodeCount, 0);
  EXPECT_EQ(cfg.subnet(2).Commands[0].FunctionCode, "");
  EXPECT_EQ(cfg.subnet(2).Protocol, "Modbus主站");
}

// Kind 0 gives 64 bytes, kinds 2 and 4 give 8, the rest 112; only kind 5 gets a Modbus slave at
// address 1 on subnet 1, until FeatureV243 changes that protocol and clears the address;
// FeatureV233B on kind 0 changes only the DeviceNet baud; FeatureV312 on kind 4 changes subnet 1's
// protocol and the length-byte mode.
INSTANTIATE_TEST_SUITE_P(
    Table, ResetDefaults,
    testing::Values(
        ResetCase{0, false, false, false, false, false, "64", "Modbus主站", "", "不交换", "125K", "使用字节数选择", "逢变输出"},
        ResetCase{0, false, true, false, false, false, "64", "Modbus主站", "", "不交换", "自动侦听", "使用字节数选择", "逢变输出"},
        ResetCase{1, true, false, false, false, false, "112", "Modbus主站", "", "全字", "125K", "使用字节数选择", "逢变输出"},
        ResetCase{3, false, false, false, false, false, "112", "Modbus主站", "", "全字", "125K", "使用字节数选择", "逢变输出"},
        ResetCase{5, false, false, false, false, false, "112", "Modbus从站", "1", "不交换", "125K", "使用字节数选择", "逢变输出"},
        ResetCase{5, false, false, true, false, false, "112", "通用模式", "", "不交换", "125K", "使用字节数选择", "逢变输出"},
        ResetCase{6, false, false, false, true, false, "112", "通用模式", "", "不交换", "125K", "使用字节数选择", "逢变输出"},
        ResetCase{2, false, false, false, false, false, "8", "Modbus主站", "", "不交换", "125K", "使用字节数选择", "逢变输出"},
        ResetCase{4, false, false, false, false, false, "8", "Modbus主站", "", "不交换", "125K", "使用字节数选择", "逢变输出"},
        ResetCase{4, false, false, false, false, true, "8", "通用模式", "", "不交换", "125K", "关闭", "逢变输出"}));

// An out-of-range change throws std::out_of_range and keeps the old value: NodeCount stops at 8,
// and CommandCount rejects -1 and 49 but accepts 48.
TEST(Configuration, CountsCannotLeaveTheirRange) {
  CONFIG c;
  c.NodeCount = 8;
  EXPECT_THROW(++c.NodeCount, std::out_of_range);
  EXPECT_EQ(c.NodeCount, 8);
  EXPECT_THROW(c.CommandCount = -1, std::out_of_range);
  EXPECT_THROW(c.CommandCount = 49, std::out_of_range);
  c.CommandCount = 48;
  EXPECT_EQ(c.CommandCount, 48);
}

TEST(Configuration, UsedSubnetsFollowTheKind) {
  Configuration cfg;
  const std::pair<int, int> kinds[] = {{0, 1}, {1, 1}, {2, 4}, {3, 1}, {5, 1}, {6, 1}, {7, 1}};
  for (auto [type, used] : kinds) {
    cfg.DeviceType = type;
    EXPECT_EQ(cfg.usedSubnetCount(), used) << type;
  }
  // Every listed kind uses one subnet except kind 2 with four; kind 4 uses two unless FeatureV312
  // is on, so it is checked apart with the flag toggled.
  cfg.DeviceType = 4;
  EXPECT_EQ(cfg.usedSubnetCount(), 2);
  cfg.FeatureV312 = true;
  EXPECT_EQ(cfg.usedSubnetCount(), 1);
}

}  // namespace
}  // namespace tarvex
