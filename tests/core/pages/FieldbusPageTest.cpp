/*
 * Tests that buildPage lays out the fieldbus property page according to the gateway kind and the
 * model flags. Each test starts from makeConfig, sometimes changes a record, builds the page for
 * kFieldbus, and checks one of four things: the rows as rendered by layout (caption, kind letter,
 * shown value), the choice lists, rows that depend on other stored values, or the help texts. Row
 * indices in the later tests follow the layouts shown in the first test.
 */
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "pages/PageTexts.h"

namespace tarvex {
namespace {

using test::Flag;
using test::layout;
using test::makeConfig;

// The page kind alone selects the fieldbus page, so all three numbers stay zero.
const PageTarget kFieldbus{PageKind::Fieldbus, 0, 0, 0};

// Every case builds a fresh configuration, so flags and a subnet-1 protocol never carry over from
// one case to the next.
TEST(FieldbusPage, LayoutsByKindAndFlags) {
  struct Case {
    const char* name;
    int deviceType;
    std::initializer_list<Flag> flags;
    const char* genericSubnet1;  // protocol set on subnet 1 before building, or null
    const char* expected;
  };
  // In the plain Profibus layouts, the two " -:" lines are caption rows with empty captions. Kind
  // 7 with a generic subnet 1 appends the valid-data-length row after them.
  const Case cases[] = {
      {"DeviceNet", 0, {}, nullptr,
       "总线类型 g:DeviceNet\nDeviceNet地址(0～63) t:0\nDeviceNet通讯波特率 c:125K\nDeviceNet输入字节数 c:64\n"
       "DeviceNet输出字节数 c:64\n"},
      {"DeviceNet V233B", 0, {&Configuration::FeatureV233B}, nullptr,
       "总线类型 g:DeviceNet\nDeviceNet地址(0～63) t:0\nDeviceNet通讯波特率 g:自动侦听\nDeviceNet输入字节数 c:64\n"
       "DeviceNet输出字节数 c:64\n"},
      {"Ethernet", 4, {&Configuration::FeatureV312}, nullptr,
       "总线类型 g:EtherNet/IP\nIP设定方式 c:静态配置\nIP地址 t:192.168.0.110\n子网掩码 t:255.255.255.0\n"
       "网关地址 t:192.168.0.1\nDNS1 t:0.0.0.0\nDNS2 t:0.0.0.0\n输入有效数据长度 c:关闭\n事务序号 c:开启\n"},
      {"Profibus plain", 1, {}, nullptr,
       "总线类型 g:Profibus\nProfibus输入字节数 c:112\nProfibus输出字节数 c:112\n -:\n -:\n"},
      {"Profibus plain, generic subnet", 7, {}, words::Generic,
       "总线类型 g:Profibus\nProfibus输入字节数 c:112\nProfibus输出字节数 c:112\n -:\n -:\n"
       "Profibus输入有效数据长度 c:关闭\n"},
      {"Profibus V244", 1, {&Configuration::FeatureV244}, nullptr,
       "总线类型 g:Profibus\nProfibus输入字节数 g:通过Profibus主站的组态软件设置\n"
       "Profibus输出字节数 g:通过Profibus主站的组态软件设置\n输入数据双误清零 c:开启\n -:\n"},
      {"Profibus V300 master", 3, {&Configuration::FeatureV300}, nullptr,
       "总线类型 g:Profibus\nProfibus输入字节数 g:通过Profibus主站的组态软件设置\n"
       "Profibus输出字节数 g:通过Profibus主站的组态软件设置\n输入数据超时清零/保持 c:超时清零\n超时次数 t:3\n"
       "Modbus命令状态 c:关闭\n"},
      {"Profibus V243 generic", 1, {&Configuration::FeatureV243}, nullptr,
       "总线类型 g:Profibus\nProfibus输入字节数 g:通过Profibus主站的组态软件设置\n"
       "Profibus输出字节数 g:通过Profibus主站的组态软件设置\nProfibus输入有效数据长度 c:关闭\n"},
      {"Profibus V246", 5, {&Configuration::FeatureV246}, nullptr,
       "总线类型 g:Profibus\nProfibus输入字节数 c:112\nProfibus输出字节数 c:112\nProfibus配置方式 c:使用字节数选择\n"
       "Profibus配置数据（最多8个字节） g:\n"},
  };
  for (const Case& c : cases) {
    Configuration cfg = makeConfig(c.deviceType, c.flags);
    // The protocol is set after makeConfig because makeConfig ends with the reset, and the reset
    // would overwrite it.
    if (c.genericSubnet1) cfg.subnet(1).Protocol = c.genericSubnet1;
    // The case name in the failure message identifies the table row that failed.
    EXPECT_EQ(layout(buildPage(cfg, kFieldbus)), c.expected) << c.name;
  }
  // Kind 2 yields a page with no rows at all.
  EXPECT_TRUE(buildPage(makeConfig(2), kFieldbus).rows.empty()) << "four-subnet gateways have no fieldbus item";
}

// On the DeviceNet layout, row 2 is the baud rate, row 3 the input bytes and row 4 the output
// bytes.
TEST(FieldbusPage, ChoicesFollowTheModel) {
  using V = std::vector<std::string>;
  const Configuration plain = makeConfig(0);
  const Configuration v245 = makeConfig(0, {&Configuration::FeatureV245});
  EXPECT_EQ(buildPage(plain, kFieldbus).rows[2].choices, (V{"125K", "250K", "500K", "自动侦听"}));
  EXPECT_EQ(buildPage(plain, kFieldbus).rows[3].choices, (V{"8", "16", "32", "64", "96", "128", "160"}));
  EXPECT_EQ(buildPage(plain, kFieldbus).rows[4].choices, (V{"8", "16", "32", "64", "96", "112"}));
  // V245 shortens both byte lists: input loses 128 and 160, output loses 96 and 112.
  EXPECT_EQ(buildPage(v245, kFieldbus).rows[3].choices, (V{"8", "16", "32", "64", "96"}));
  EXPECT_EQ(buildPage(v245, kFieldbus).rows[4].choices, (V{"8", "16", "32", "64"}));
  // On kind 1, row 1 is the Profibus input byte count, which has its own four-value list.
  EXPECT_EQ(buildPage(makeConfig(1), kFieldbus).rows[1].choices, (V{"8", "16", "48", "112"}));
  // With V312 on kind 4, row 1 is the IP setting mode.
  EXPECT_EQ(buildPage(makeConfig(4, {&Configuration::FeatureV312}), kFieldbus).rows[1].choices, (V{"静态配置", "DHCP"}));
  Configuration v300 = makeConfig(1, {&Configuration::FeatureV300});
  // Row 5 of the V300 Profibus page is the Modbus command status.
  EXPECT_EQ(buildPage(v300, kFieldbus).rows[5].choices, (V{"关闭", "1字节", "2字节", "3字节", "4字节", "5字节", "6字节"}));
}

TEST(FieldbusPage, DependentRows) {
  // Configuration data takes over from the byte counts.
  Configuration cfg = makeConfig(1, {&Configuration::FeatureV233A});
  // Choosing configuration data turns both byte-count rows grey, showing 112, and makes the
  // configuration data row editable text.
  cfg.Fieldbus.LengthByteOrConfigMode = words::ByConfigData;
  // The configuration data text is stored in TransactionOrConfigData and shown unchanged on the
  // last row.
  cfg.Fieldbus.TransactionOrConfigData = "D1 E1";
  EXPECT_EQ(layout(buildPage(cfg, kFieldbus)),
            "总线类型 g:Profibus\nProfibus输入字节数 g:112\nProfibus输出字节数 g:112\nProfibus配置方式 c:输入配置数据\n"
            "Profibus配置数据（最多8个字节） t:D1 E1\n");
  // The timeout count only counts while timeouts clear the data; the
  // options need a Modbus master subnet 1.
  Configuration v300 = makeConfig(1, {&Configuration::FeatureV300});
  // Holding instead of clearing turns row 4, the timeout count, into a grey info row.
  v300.subnet(1).TimeoutAction = words::TimeoutHold;
  EXPECT_EQ(buildPage(v300, kFieldbus).rows[4].kind, RowKind::Info);
  v300.subnet(1).Protocol = words::ModbusSlave;
  // With a Modbus slave on subnet 1, only the bus type and the two byte counts remain.
  EXPECT_EQ(buildPage(v300, kFieldbus).rows.size(), 3u);
  // "-1" shows empty; an empty dotted address shows the gateway's fallback.
  Configuration dn = makeConfig(0);
  dn.Fieldbus.DeviceNetAddress = "-1";
  // A stored "-1" shows as an empty cell.
  EXPECT_EQ(buildPage(dn, kFieldbus).rows[1].value, "");
  Configuration eth = makeConfig(4, {&Configuration::FeatureV312});
  eth.Fieldbus.SubnetMask.clear();
  EXPECT_EQ(buildPage(eth, kFieldbus).rows[3].value, "255.255.255.0");
}

TEST(FieldbusPage, HelpTexts) {
  const Page dn = buildPage(makeConfig(0), kFieldbus);
  EXPECT_EQ(dn.rows[0].help, "连接到网关的现场总线类型");
  EXPECT_EQ(dn.rows[1].help, "DeviceNet地址");
  EXPECT_EQ(dn.rows[3].help, "DeviceNet输入字节数，TX-14、TX-140 输入字节数最大160，输入 ＋ 输出 ＜ 240 字节");
  const Page eth = buildPage(makeConfig(4, {&Configuration::FeatureV312}), kFieldbus);
  // The IP address row has no help text.
  EXPECT_EQ(eth.rows[2].help, "");
  EXPECT_EQ(eth.rows[8].help,
            "当子网协议类型选择为“通用模式”后，事务序号功能有效，选项：\n\n开启：使用事务序号；\n\n关闭：不使用事务序号");
  Configuration generic = makeConfig(1);
  // A generic subnet 1 on kind 1 makes the valid-data-length row the last row, so rows.back()
  // reaches it.
  generic.subnet(1).Protocol = words::Generic;
  // The backslashes and quotes are part of the text the gateway's users know.
  EXPECT_EQ(buildPage(generic, kFieldbus).rows.back().help,
            "当子网协议类型选择为\\\"通用模式\\\"时，Profibus输入有效数据长度功能为有效。\n"
            "开启：Profibus输入数据中第一个字节用来表示串口接收数据帧的长度；\n"
            "关闭：Profibus输入数据中无用来表示数据长度的字节。");
}

}  // namespace
}  // namespace tarvex
