/*
 * Tests how buildPage lays out a subnet page for each gateway kind, model flag and subnet-1
 * protocol. It checks row kinds and values through layout, the rows that frame control and
 * auto-send enable, the choice lists, which subnets have a page at all, and the help texts. Every
 * test builds its pages from a fresh makeConfig.
 */
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "pages/PageTexts.h"

namespace tarvex {
namespace {

using test::Flag;
using test::layout;
using test::makeConfig;
using V = std::vector<std::string>;

// Builds the page target for subnet n. The two trailing numbers are zero.
PageTarget subnet(int n) { return {PageKind::Subnet, n, 0, 0}; }

// The five Modbus timing rows as they appear greyed off Modbus master, with the pulse time empty.
const char* kGreyTiming = "响应等待时间(5～60000ms) g:300\n轮循延时时间(0～2500ms) g:0\n输出命令轮循模式 g:逢变输出\n"
                          "脉冲输出时间(200～2500ms) g:\n扫描比率(1～255) g:10\n";

TEST(SubnetPage, LayoutsByKindAndProtocol) {
  struct Case {
    const char* name;
    int deviceType;
    std::initializer_list<Flag> flags;
    const char* protocol;  // null: as the new configuration has it
    std::string expected;
  };
  // The baud caption reads "Modbus通讯波特率" on kinds 0, 1 and 2 but "串口通讯波特率" elsewhere. On DeviceNet
  // with V243 the protocol row itself is grey. The four-subnet custom layout ends after the timing
  // rows and shows a baud of 300.
  const Case cases[] = {
      {"Ethernet, generic", 4, {&Configuration::FeatureV312}, nullptr,
       std::string("协议类型选择 c:通用模式\n串口通讯波特率 c:19200\n数据位 c:8\n奇偶校验方式 c:无\n停止位 c:1\n从站地址 g:\n"
                   "通讯传输模式 g:\n") +
           kGreyTiming +
           "控制方式 c:字符超时\n字符超时时间 t:10\n字符个数 g:111\n起始符 g:\n结束符 g:\n自动发送 c:关闭\n"
           "自动发送周期 g:1000\n使用CRC校验 c:关闭\n"},
      {"Ethernet, master", 4, {&Configuration::FeatureV312}, words::ModbusMaster,
       "协议类型选择 c:Modbus主站\n串口通讯波特率 c:19200\n数据位 c:8\n奇偶校验方式 c:无\n停止位 c:1\n从站地址 g:\n"
       "通讯传输模式 c:RTU\n响应等待时间(5～60000ms) t:300\n轮循延时时间(0～2500ms) t:0\n输出命令轮循模式 c:逢变输出\n"
       "脉冲输出时间(200～2500ms) g:\n扫描比率(1～255) t:10\n"},
      {"Profibus, master", 1, {}, nullptr,
       "协议类型选择 c:Modbus主站\nModbus通讯波特率 c:19200\n数据位 c:8\n奇偶校验方式 c:无\n停止位 c:1\n从站地址 g:\n"
       "通讯传输模式 c:RTU\n响应等待时间(5～60000ms) t:300\n轮循延时时间(0～2500ms) t:0\n输出命令轮循模式 c:逢变输出\n"
       "脉冲输出时间(200～2500ms) g:\n扫描比率(1～255) t:10\n"},
      {"kind 3, V300 master", 3, {&Configuration::FeatureV300}, nullptr,
       "协议类型选择 c:Modbus主站\n串口通讯波特率 c:19200\n数据位 c:8\n奇偶校验方式 c:无\n停止位 c:1\n从站地址 g:\n"
       "通讯传输模式 c:RTU\n响应等待时间(5～60000ms) t:300\n轮循延时时间(0～2500ms) t:0\n输出命令轮循模式 c:逢变输出\n"
       "脉冲输出时间(200～2500ms) g:\n扫描比率(1～255) t:10\nModbus命令状态 c:关闭\n控制方式 g:字符超时\n字符超时时间 g:10\n"
       "字符个数 g:111\n自动发送 g:关闭\n自动发送周期 g:1000\n使用CRC校验 g:关闭\n通信接口 c:RS485\n调试接口 g:RS232\n"},
      {"kind 3, slave", 3, {}, words::ModbusSlave,
       std::string("协议类型选择 c:Modbus从站\n串口通讯波特率 c:19200\n数据位 c:8\n奇偶校验方式 c:无\n停止位 c:1\n从站地址 t:\n"
                   "通讯传输模式 c:RTU\n") +
           kGreyTiming +
           "控制方式 g:字符超时\n字符超时时间 g:10\n字符个数 g:111\n自动发送 g:关闭\n自动发送周期 g:1000\n"
           "使用CRC校验 g:关闭\n通信接口 c:RS485\n调试接口 g:RS232\n"},
      {"kind 6, generic", 6, {}, nullptr,
       std::string("协议类型选择 c:通用模式\n串口通讯波特率 c:19200\n数据位 c:8\n奇偶校验方式 c:无\n停止位 c:1\n从站地址 g:\n"
                   "通讯传输模式 g:\n") +
           kGreyTiming +
           "控制方式 c:字符超时\n字符超时时间 t:10\n字符个数 t:111\n自动发送 c:关闭\n自动发送周期 g:1000\n"
           "使用CRC校验 g:关闭\n通信接口 c:RS485\n调试接口 g:RS232\n"},
      {"DeviceNet V243, generic", 0, {&Configuration::FeatureV243, &Configuration::FeatureV233B}, nullptr,
       std::string("协议类型选择 g:通用模式\nModbus通讯波特率 c:19200\n数据位 c:8\n奇偶校验方式 c:无\n停止位 c:1\n从站地址 g:\n"
                   "通讯传输模式 g:\n") +
           kGreyTiming + "通信接口 c:RS485\n调试接口 g:RS232\n"},
      {"four subnets, custom", 2, {}, words::Custom,
       std::string("协议类型选择 c:自定义协议\nModbus通讯波特率 c:300\n数据位 c:8\n奇偶校验方式 c:无\n停止位 c:1\n从站地址 g:\n"
                   "通讯传输模式 g:\n") +
           kGreyTiming},
  };
  for (const Case& c : cases) {
    Configuration cfg = makeConfig(c.deviceType, c.flags);
    if (c.protocol) cfg.subnet(1).Protocol = c.protocol;
    EXPECT_EQ(layout(buildPage(cfg, subnet(1))), c.expected) << c.name;
  }
}

// Rows 12 to 19 are the generic-mode rows. Their kinds change with frame control and auto-send:
// counting makes the character count editable, and delimiters make the start and end characters
// editable. Auto-send on makes the period editable.
TEST(SubnetPage, EthernetFrameRowsFollowFrameControl) {
  struct Case {
    const char* frame;
    const char* autoSend;
    std::vector<RowKind> rows12to19;
  };
  // Short names let each expected vector be read as one line of row kinds.
  const RowKind c = RowKind::Choice, t = RowKind::Text, g = RowKind::Info;
  const Case cases[] = {
      {words::FrameByTimeout, words::Off, {c, t, g, g, g, c, g, c}},
      {words::FrameByCount, words::Off, {c, t, t, g, g, c, g, c}},
      {words::FrameByDelimiter, words::On, {c, t, g, t, t, c, t, c}},
  };
  for (const Case& k : cases) {
    Configuration cfg = makeConfig(4, {&Configuration::FeatureV312});
    cfg.subnet(1).FrameControl = k.frame;
    cfg.subnet(1).AutoSend = k.autoSend;
    const Page p = buildPage(cfg, subnet(1));
    // The ASSERT guards the loop below, which reads up to index 19.
    ASSERT_EQ(p.rows.size(), 20u);
    std::vector<RowKind> got;
    for (size_t i = 12; i < 20; ++i) got.push_back(p.rows[i].kind);
    EXPECT_EQ(got, k.rows12to19) << k.frame;
  }
}

TEST(SubnetPage, Choices) {
  // Builds a fresh page for each call and returns the choices of one subnet-1 row.
  auto rowChoices = [](const Configuration& cfg, size_t row) { return buildPage(cfg, subnet(1)).rows[row].choices; };
  const Configuration eth = makeConfig(4, {&Configuration::FeatureV312});
  EXPECT_EQ(rowChoices(eth, 0), (V{"Modbus主站", "通用模式"}));
  // Without V312, kind 4 offers only Modbus master.
  EXPECT_EQ(rowChoices(makeConfig(4), 0), (V{"Modbus主站"}));
  EXPECT_EQ(rowChoices(makeConfig(3), 0), (V{"Modbus主站", "Modbus从站", "通用模式"}));
  EXPECT_EQ(rowChoices(makeConfig(7), 0), (V{"Modbus主站", "通用模式"}));
  EXPECT_EQ(rowChoices(makeConfig(2), 0), (V{"Modbus主站", "自定义协议"}));
  EXPECT_EQ(rowChoices(makeConfig(0), 0), (V{"Modbus主站"}));
  EXPECT_EQ(rowChoices(eth, 1), (V{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}));
  // The Profibus baud list starts at 300 and has no 4800, unlike the Ethernet list, which starts
  // at 1200.
  EXPECT_EQ(rowChoices(makeConfig(1), 1), (V{"300", "600", "1200", "2400", "9600", "19200", "38400", "57600", "115200"}));
  EXPECT_EQ(rowChoices(makeConfig(1), 2), (V{"8", "7"}));
  // Kind 5 offers only 8 data bits.
  EXPECT_EQ(rowChoices(makeConfig(5), 2), (V{"8"}));
  EXPECT_EQ(rowChoices(makeConfig(1), 3), (V{"无", "奇校验", "偶校验"}));
  EXPECT_EQ(rowChoices(makeConfig(1), 4), (V{"1", "2"}));
  EXPECT_EQ(rowChoices(makeConfig(1), 6), (V{"RTU", "ASCII"}));
  EXPECT_EQ(rowChoices(makeConfig(1), 9), (V{"连续输出", "禁止输出", "逢变输出"}));
  EXPECT_EQ(rowChoices(eth, 12), (V{"字符超时", "字符个数", "分隔符"}));
  // With V300 on kind 3, the command status takes row 12, frame control moves to row 13 with two
  // modes, and row 19 is the communication interface.
  Configuration k3 = makeConfig(3, {&Configuration::FeatureV300});
  EXPECT_EQ(rowChoices(k3, 12), (V{"关闭", "1字节", "2字节", "3字节", "4字节", "5字节", "6字节"}));
  EXPECT_EQ(rowChoices(k3, 13), (V{"字符超时", "字符个数"}));
  EXPECT_EQ(rowChoices(k3, 19), (V{"RS485", "RS232"}));
}

TEST(SubnetPage, ShownSubnetsAndGroups) {
  Configuration cfg = makeConfig(2);
  cfg.subnet(3).Protocol = words::Custom;
  cfg.subnet(3).CustomBaud = "600";
  // A custom subnet shows its baud from the CustomBaud field rather than the usual baud field.
  EXPECT_EQ(buildPage(cfg, subnet(3)).rows[1].value, "600");
  EXPECT_EQ(buildPage(cfg, subnet(3)).rows[1].field.name, "CustomBaud");
  // The two other subnets shown here have only the 12 Modbus rows, and kind 1 has no page for
  // subnet 2.
  EXPECT_EQ(buildPage(cfg, subnet(4)).rows.size(), 12u);
  EXPECT_EQ(buildPage(makeConfig(4), subnet(2)).rows.size(), 12u);
  EXPECT_TRUE(buildPage(makeConfig(1), subnet(2)).rows.empty());
  // A stored pulse output keeps its time editable.
  Configuration pulse = makeConfig(1);
  // With pulse output stored, row 10, the pulse time, becomes editable text showing the stored
  // 500.
  pulse.subnet(1).OutputMode = words::OutputPulse;
  pulse.subnet(1).PulseTime = "500";
  EXPECT_EQ(buildPage(pulse, subnet(1)).rows[10].kind, RowKind::Text);
  EXPECT_EQ(buildPage(pulse, subnet(1)).rows[10].value, "500");
}

TEST(SubnetPage, HelpTexts) {
  const Page eth = buildPage(makeConfig(4, {&Configuration::FeatureV312}), subnet(1));
  EXPECT_EQ(eth.rows[0].help, "子网协议类型有两种：Modbus主站，通用模式");
  EXPECT_EQ(eth.rows[1].help, "Modbus端口的通讯波特率");
  EXPECT_EQ(eth.rows[5].help, "若协议类型为Modbus从站，则为该从站的地址，范围是0～247");
  // Help texts stay on grey rows.
  EXPECT_EQ(eth.rows[6].help, "数据符合MODBUS协议时，有两种通讯传输模式：RTU和ASCII") << "grey rows keep their help";
  // rfind with position 0 tests that the help text begins with the given prefix.
  EXPECT_EQ(eth.rows[12].help.rfind("在通用模式下，串口接收数据可以通过三种方式来判断一个完整的数据包的结束：字符超时、字符个数和分隔符。\n", 0), 0u);
  EXPECT_EQ(eth.rows[18].help, "串口自动发送数据的周期。\n仅当自动发送开启时有效。\n取值范围从10ms~60000ms");
  // V243 on kind 1 changes the protocol help to three protocols and the baud help to a generic
  // serial wording.
  const Page v243 = buildPage(makeConfig(1, {&Configuration::FeatureV243}), subnet(1));
  EXPECT_EQ(v243.rows[0].help, "子网协议类型有三种：Modbus主站，Modbus从站，通用模式");
  EXPECT_EQ(v243.rows[1].help, "串口的通讯波特率");
  const Page k6 = buildPage(makeConfig(6), subnet(1));
  EXPECT_EQ(k6.rows[12].help.rfind("在通用模式下，串口接收数据有两种控制方式：字符超时和字符个数。\n", 0), 0u);
  EXPECT_EQ(k6.rows[19].help, "在调试模式下用于输出调试信息的接口。");
}

}  // namespace
}  // namespace tarvex
