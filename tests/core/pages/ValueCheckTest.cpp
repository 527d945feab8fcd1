/*
 * Tests checkPageValues, which reports each stored value that a shown, editable page row would not
 * offer, along with its field and the allowed text. The file also covers allowedText on single
 * rows, the page catalogue, the problem lines from problemText, the GBK text check and jsonKey.
 * fieldPath counts subnets, nodes and commands from one, while jsonKey counts from zero.
 */
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "pages/ValueCheck.h"

namespace tarvex {
namespace {

using test::addNodesAndCommands;
using test::Flag;
using test::makeConfig;

// "path=value [allowed]" per problem.
std::vector<std::string> problems(const Configuration& cfg) {
  std::vector<std::string> out;
  // Each problem becomes one line with the readable field path, the stored value and the allowed
  // text in brackets.
  for (const ValueProblem& p : checkPageValues(cfg)) out.push_back(fieldPath(p.field) + "=" + p.value + " [" + p.allowed + "]");
  return out;
}

// Every kind from 0 to 7, with no flag or one flag, plus two nodes and all eight function codes,
// must report nothing.
TEST(ValueCheck, NewConfigurationsOfEveryKindPass) {
  const Flag flags[] = {nullptr,
                        &Configuration::FeatureV233A,
                        &Configuration::FeatureV233B,
                        &Configuration::FeatureV243,
                        &Configuration::FeatureV244,
                        &Configuration::FeatureV245,
                        &Configuration::FeatureV246,
                        &Configuration::FeatureV300,
                        &Configuration::FeatureV312};
  for (int kind = 0; kind <= 7; ++kind)
    for (Flag f : flags) {
      // The null entry in the flag list stands for no flag at all.
      Configuration cfg = f ? makeConfig(kind, {f}) : makeConfig(kind);
      addNodesAndCommands(cfg, 2, {"1", "2", "3", "4", "5", "6", "15", "16"});
      EXPECT_EQ(problems(cfg), std::vector<std::string>{}) << "kind " << kind;
    }
}

TEST(ValueCheck, ValuesNoPageWouldTake) {
  Configuration cfg = makeConfig(1);
  cfg.Fieldbus.InputBytes = "32";
  // On kind 1 an unknown protocol is reported against the single choice Modbus主站.
  cfg.subnet(1).Protocol = "Modbus master";  // an unknown protocol still shows the master rows
  cfg.subnet(1).ResponseTimeout = "4";
  cfg.subnet(1).PollDelay = "-1";  // not filled: the download reports it, not the pages
  // addNodesAndCommands sets Modbus master, so the unknown protocol is stored again after it.
  addNodesAndCommands(cfg, 2, {"3", "5", "99"});
  cfg.subnet(1).Protocol = "Modbus master";
  // Node 2 repeats node 1's address, so both nodes are reported.
  cfg.subnet(1).Nodes[1].Address = "1";
  cfg.subnet(1).Commands[0].SlaveAddress = "4";
  cfg.subnet(1).Commands[0].MapAddress = "70";
  cfg.subnet(1).Commands[0].StartAddress = "x";
  cfg.subnet(1).Commands[1].DataCount = "2";
  cfg.subnet(1).Commands[0].ScanMode = "fast";
  EXPECT_EQ(problems(cfg), (std::vector<std::string>{
                               "FIELDBUS.InputBytes=32 [8, 16, 48, 112]",
                               "子网1.Protocol=Modbus master [Modbus主站]",
                           }))
      << "timing rows are grey and the nodes are on no page while the protocol is unknown";

  // With the real protocol, the timing, node and command rows are checked, while PollDelay "-1" is
  // still not reported. A map address of 70 falls past 0x006F on kind 1, the slave address must be
  // 1, the node's address, and code 5 allows only a data count of 1.
  cfg.subnet(1).Protocol = words::ModbusMaster;
  EXPECT_EQ(problems(cfg), (std::vector<std::string>{
                               "FIELDBUS.InputBytes=32 [8, 16, 48, 112]",
                               "子网1.ResponseTimeout=4 [5～60000]",
                               "子网1.Nodes[1].Address=1 [0～247, 子网内不重复]",
                               "子网1.Nodes[2].Address=1 [0～247, 子网内不重复]",
                               "子网1.Commands[1].StartAddress=x [0～65535]",
                               "子网1.Commands[1].MapAddress=70 [0x0000～0x006F]",
                               "子网1.Commands[1].ScanMode=fast [快速扫描, 慢速扫描]",
                               "子网1.Commands[1].SlaveAddress=4 [1]",
                               "子网1.Commands[2].DataCount=2 [1]",
                               "子网1.Commands[3].FunctionCode=99 [1, 2, 3, 4, 5, 6, 15, 16]",
                           }));
}

TEST(ValueCheck, GreyAndHiddenRowsAreNotChecked) {
  Configuration cfg = makeConfig(0, {&Configuration::FeatureV233B});
  // V233B greys the DeviceNet baud row, so its value is not checked.
  cfg.Fieldbus.DeviceNetBaud = "1M";      // grey with V233B
  cfg.Fieldbus.IpAddress = "999.1.1.1";  // not on a DeviceNet page
  cfg.subnet(1).SlaveBaud = "7";         // the slave group is not on show
  cfg.subnet(2).Protocol = "x";          // subnet 2 is not used
  EXPECT_EQ(problems(cfg), std::vector<std::string>{});
  cfg.Fieldbus.DeviceNetAddress = "07";
  // "07" is reported, so leading zeros are not accepted in the DeviceNet address.
  EXPECT_EQ(problems(cfg), (std::vector<std::string>{"FIELDBUS.DeviceNetAddress=07 [0～63]"}));
  // Upper-case addresses come from the automatic mapping and are fine.
  Configuration eth = makeConfig(4);
  addNodesAndCommands(eth, 1, {"3", "16"}, 2);
  // On kind 4, 1FF falls within the first range, while 4200 lies past 0x41FF and is reported.
  eth.subnet(2).Commands[0].MapAddress = "1FF";
  eth.subnet(2).Commands[1].MapAddress = "4200";
  EXPECT_EQ(problems(eth), (std::vector<std::string>{"子网2.Commands[2].MapAddress=4200 [0x0000～0x01FF, 0x4000～0x41FF]"}));
}

TEST(ValueCheck, AllowedTexts) {
  Configuration cfg = makeConfig(4);
  addNodesAndCommands(cfg, 1, {"1"});
  const Page cmd = buildPage(cfg, {PageKind::Command, 1, 1, 1});
  // On kind 4, row 3 of the command page has no upper limit, so its allowed text ends after the
  // "～".
  EXPECT_EQ(allowedText(cmd.rows[3]), "1～") << "no upper bound on kind 4";
  EXPECT_EQ(allowedText(cmd.rows[4]), "0x0000～0x01FF");
  EXPECT_EQ(allowedText(cmd.rows[9]), "快速扫描, 慢速扫描");
  // Row 2 of the Ethernet fieldbus page is the IP address, whose range is written in dotted form.
  EXPECT_EQ(allowedText(buildPage(cfg, {PageKind::Fieldbus, 0, 0, 0}).rows[2]), "0.0.0.0～255.255.255.255");
}

TEST(PageCatalogue, EveryPageOfTheKind) {
  // Collects the catalogue titles in order, and every catalogued page must have rows.
  auto titles = [](const Configuration& cfg) {
    std::vector<std::string> out;
    for (const CataloguePage& p : pageCatalogue(cfg)) {
      EXPECT_FALSE(p.page.rows.empty()) << p.title;
      out.push_back(p.title);
    }
    return out;
  };
  const std::vector<std::string> commands = {"命令 01 读线圈状态", "命令 02 读输入状态", "命令 03 读保持寄存器",
                                             "命令 04 读输入寄存器", "命令 05 写单个线圈", "命令 06 预置单个寄存器",
                                             "命令 15 写多个线圈", "命令 16 预置多个寄存器"};
  std::vector<std::string> eth = {"以太网", "子网 Modbus主站", "子网 通用模式", "节点"};
  eth.insert(eth.end(), commands.begin(), commands.end());
  EXPECT_EQ(titles(makeConfig(4, {&Configuration::FeatureV312})), eth);
  std::vector<std::string> four = {"子网 Modbus主站", "子网 自定义协议", "节点"};
  four.insert(four.end(), commands.begin(), commands.end());
  EXPECT_EQ(titles(makeConfig(2)), four);
  // The catalogue's generic subnet page is the one the grid shows.
  Configuration generic = makeConfig(4, {&Configuration::FeatureV312});
  // Entry 2 is the generic subnet page and must have as many rows as the grid page for subnet 1.
  EXPECT_EQ(pageCatalogue(generic)[2].page.rows.size(), buildPage(generic, {PageKind::Subnet, 1, 0, 0}).rows.size());
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

// Each problem line gives the JSON key with zero-based indices, the row caption in parentheses,
// the quoted value, the reason and the allowed values. The GBK check contributes its own lines in
// the same format.
TEST(ValueCheck, ProblemLinesNameTheJsonKey) {
  Configuration cfg = test::makeConfig(1);
  test::addNodesAndCommands(cfg, 1, {"3"});
  cfg.Fieldbus.InputBytes = "32";
  cfg.subnet(1).Commands[0].ScanMode = "fast";
  cfg.subnet(1).Nodes[0].Name = "节点-1 ✓";
  // A map address of "0" is accepted, so no line appears for it.
  cfg.subnet(1).Commands[0].MapAddress = "0";
  std::vector<std::string> lines;
  for (const ValueProblem& p : checkPageValues(cfg)) lines.push_back(problemText(p));
  for (const ValueProblem& p : textsGbkCannotHold(cfg)) lines.push_back(problemText(p));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "FIELDBUS.InputBytes (Profibus输入字节数) = \"32\": 属性页不会提供此值; 允许: 8, 16, 48, 112",
                       "CONFIG[0].Commands[0].ScanMode (子网1 命令1 扫描方式) = \"fast\": 属性页不会提供此值; 允许: "
                       "快速扫描, 慢速扫描",
                       "CONFIG[0].Nodes[0].Name (子网1 节点1 Name) = \"节点-1 ✓\": 含有 GBK 无法表示的字符，文件中将存为 "
                       "\"?\"; 允许: GBK 能表示的字符",
                   }));
}

TEST(ValueCheck, GbkTexts) {
  const struct {
    const char* text;
    bool held;
  } cases[] = {{"节点-5", true}, {"plain", true}, {"?", true}, {"€", true}, {"✓", false}, {"😀", false}, {"한", false}};
  for (const auto& c : cases) {
    Configuration cfg = test::makeConfig(2);
    // Adds one node and no commands on subnet 3, whose name is then set per case.
    test::addNodesAndCommands(cfg, 1, {}, 3);
    cfg.subnet(3).Nodes[0].Name = c.text;
    EXPECT_EQ(textsGbkCannotHold(cfg).empty(), c.held) << c.text;
  }
}

TEST(ValueCheck, JsonKeysCountFromZero) {
  // Fieldbus keys carry no index.
  EXPECT_EQ(jsonKey({RecordKind::Fieldbus, 0, 0, 0, "Dns1"}), "FIELDBUS.Dns1");
  // Subnet 4 becomes CONFIG[3]. In the next lines node 8 becomes Nodes[7] and command 48 becomes
  // Commands[47].
  EXPECT_EQ(jsonKey({RecordKind::Subnet, 4, 0, 0, "Protocol"}), "CONFIG[3].Protocol");
  EXPECT_EQ(jsonKey({RecordKind::Node, 2, 8, 0, "Address"}), "CONFIG[1].Nodes[7].Address");
  EXPECT_EQ(jsonKey({RecordKind::Command, 1, 0, 48, "MapAddress"}), "CONFIG[0].Commands[47].MapAddress");
}

}  // namespace
}  // namespace tarvex
