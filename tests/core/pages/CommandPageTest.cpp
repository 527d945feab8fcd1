/*
 * Checks buildPage, which lays out a property page for a PageTarget (kind, subnet, node, command)
 * as rows with caption, kind, choices and help. Also checks pageTarget, which maps a tree item
 * back to such a target. The layout helper renders each row as its caption, a short kind tag and
 * its text, so whole pages compare as strings. The tests cover per-function-code rows, the
 * word/byte mapping row, data-count help per device kind and feature flag, and targets that name
 * nothing.
 */
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "pages/PageTexts.h"

namespace tarvex {
namespace {

using test::addNodesAndCommands;
using test::layout;
using test::makeConfig;

// Always node 1. Subnet and command numbers start at 1.
PageTarget commandTarget(int command, int subnet = 1) { return {PageKind::Command, subnet, 1, command}; }

// Only command 1 has values filled in, so commands 2 to 4 show how the tags of the start, count,
// bit offset and byte swap rows change with function codes 1, 5 and 16. Code 5 fixes the data
// count at 1.
TEST(CommandPage, RowsByFunctionCode) {
  Configuration cfg = makeConfig(1);
  addNodesAndCommands(cfg, 1, {"3", "1", "5", "16"});
  cfg.subnet(1).Nodes[0].Address = "7";  // the page shows the node's address
  cfg.subnet(1).Commands[0].StartAddress = "100";
  cfg.subnet(1).Commands[0].DataCount = "4";
  cfg.subnet(1).Commands[0].MapAddress = "A8";
  struct Case {
    int command;
    const char* expected;
  };
  const Case cases[] = {
      {1,
       "从地址(0～247) g:7\n功能码 g:3\nModbus寄存器起始地址 t:100\n数据个数 t:4\n内存映射起始地址(十六进制) t:A8\n"
       "内存映射位偏移量(0～7) g:\n字节个数 g:\n字节交换 c:不交换\n校验类型 g:CRC\n扫描方式 c:快速扫描\n"},
      {2,
       "从地址(0～247) g:7\n功能码 g:1\nModbus寄存器起始地址 t:\n数据个数 t:\n内存映射起始地址(十六进制) t:\n"
       "内存映射位偏移量(0～7) t:\n字节个数 g:\n字节交换 g:不交换\n校验类型 g:CRC\n扫描方式 c:快速扫描\n"},
      {3,
       "从地址(0～247) g:7\n功能码 g:5\nModbus寄存器起始地址 t:\n数据个数 g:1\n内存映射起始地址(十六进制) t:\n"
       "内存映射位偏移量(0～7) t:\n字节个数 g:\n字节交换 g:不交换\n校验类型 g:CRC\n扫描方式 c:快速扫描\n"},
      {4,
       "从地址(0～247) g:7\n功能码 g:16\nModbus寄存器起始地址 t:\n数据个数 t:\n内存映射起始地址(十六进制) t:\n"
       "内存映射位偏移量(0～7) g:\n字节个数 g:\n字节交换 c:不交换\n校验类型 g:CRC\n扫描方式 c:快速扫描\n"},
  };
  // Each command's whole page is compared at once, so any change in row order, captions or tags
  // shows up.
  for (const Case& c : cases) EXPECT_EQ(layout(buildPage(cfg, commandTarget(c.command))), c.expected) << c.command;
}

TEST(CommandPage, WordMappingModels) {
  using V = std::vector<std::string>;
  // Device type 3 and type 1 with FeatureV233A both replace row 7 with the word/byte choice for
  // code 3. Code 16 keeps an info row there.
  for (auto [deviceType, v233a] : {std::pair{3, false}, std::pair{1, true}}) {
    Configuration cfg = deviceType == 3 ? makeConfig(3) : makeConfig(1, {&Configuration::FeatureV233A});
    (void)v233a;
    addNodesAndCommands(cfg, 1, {"3", "16"});
    const Page p = buildPage(cfg, commandTarget(1));
    EXPECT_EQ(p.rows[7].caption, "字/字节映射");
    EXPECT_EQ(p.rows[7].choices, (V{"全字", "高字节", "低字节"}));
    EXPECT_EQ(buildPage(cfg, commandTarget(2)).rows[7].kind, RowKind::Info) << "16 keeps whole words";
  }
  // Kind 3 ends its help with a line break, the V233A model does not.
  Configuration k3 = makeConfig(3);
  addNodesAndCommands(k3, 1, {"3"});
  Configuration v233a = makeConfig(1, {&Configuration::FeatureV233A});
  addNodesAndCommands(v233a, 1, {"3"});
  const std::string h3 = buildPage(k3, commandTarget(1)).rows[7].help;
  EXPECT_EQ(h3, std::string(buildPage(v233a, commandTarget(1)).rows[7].help) + "\n");
  EXPECT_EQ(h3.rfind("有三种类型：全字，高字节，低字节。", 0), 0u);
}

// A null help means the row sets keepsHelp and leaves its own help empty. Type 3 gets text only
// with FeatureV300, type 4 only with FeatureV244, and type 5 gets none.
TEST(CommandPage, DataCountHelpByKind) {
  struct Case {
    int deviceType;
    bool v244;
    bool v300;
    const char* help;  // null: the pane keeps its text
  };
  const Case cases[] = {
      {0, false, false, "数据个数：\n  Modbus功能码（3、4、16）：寄存器个数 1～36\n  Modbus功能码（ 1，2，15）：开关量或线圈个数 1 ～ 400"},
      {1, false, false, "数据个数：1～56（Modbus功能码 3，4，16）；1～400（Modbus功能码 1，2，15）"},
      {7, false, false, "数据个数：1～56（Modbus功能码 3，4，16）；1～400（Modbus功能码 1，2，15）"},
      {3, false, true, "数据个数：1～56（Modbus功能码 3，4，16）；1～400（Modbus功能码 1，2，15）"},
      {3, false, false, nullptr},
      {2, false, false, "数据个数：1～127（Modbus功能码 3，4，16）；1～2000（Modbus功能码 1，2，15）"},
      {4, true, false, "数据个数：1～84（Modbus功能码 3，4，16）；1～400（Modbus功能码 1，2，15）"},
      {4, false, false, nullptr},
      {5, false, false, nullptr},
  };
  for (const Case& c : cases) {
    Configuration cfg = makeConfig(c.deviceType);
    cfg.FeatureV244 = c.v244;
    cfg.FeatureV300 = c.v300;
    addNodesAndCommands(cfg, 1, {"3"});
    const Row row = buildPage(cfg, commandTarget(1)).rows[3];
    EXPECT_EQ(row.keepsHelp, c.help == nullptr) << c.deviceType;
    EXPECT_EQ(row.help, c.help ? c.help : "") << c.deviceType;
  }
}

// FeatureV312 on type 4 leaves one subnet. Node 1 holds one command, so command 2, node 2 and
// subnet 2 all give empty pages, while node 1's page has one row.
TEST(CommandPage, UnknownTargetsGiveNoRows) {
  Configuration cfg = makeConfig(4, {&Configuration::FeatureV312});
  addNodesAndCommands(cfg, 1, {"3"});
  EXPECT_TRUE(buildPage(cfg, commandTarget(2)).rows.empty());
  EXPECT_TRUE(buildPage(cfg, {PageKind::Node, 1, 2, 0}).rows.empty());
  EXPECT_TRUE(buildPage(cfg, {PageKind::Subnet, 2, 0, 0}).rows.empty()) << "one subnet with V312";
  EXPECT_EQ(buildPage(cfg, {PageKind::Node, 1, 1, 0}).rows.size(), 1u);
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

// Top-level item 0 is the fieldbus and items 1 and 2 are subnets. A node or command target uses
// its 1-based position, and kNoItem gives a default PageTarget.
TEST(PageTarget, FromTreeItems) {
  Configuration cfg = test::makeConfig(4);
  test::addNodesAndCommands(cfg, 2, {"3", "1"}, 2);
  // Moving command 2 to node 2 makes it node 2's only child, so that child maps to command 2 and
  // not command 1.
  cfg.subnet(2).Commands[1].NodeNumber = 2;
  test::Editor e(cfg);
  const ConfigTree& t = e.tree.tree();
  const ItemId sub2 = t.topLevel(2);
  const ItemId node2 = t.children(sub2)[1];
  EXPECT_EQ(pageTarget(e.tree, t.topLevel(0)), (PageTarget{PageKind::Fieldbus, 0, 0, 0}));
  EXPECT_EQ(pageTarget(e.tree, t.topLevel(1)), (PageTarget{PageKind::Subnet, 1, 0, 0}));
  EXPECT_EQ(pageTarget(e.tree, sub2), (PageTarget{PageKind::Subnet, 2, 0, 0}));
  EXPECT_EQ(pageTarget(e.tree, node2), (PageTarget{PageKind::Node, 2, 2, 0}));
  EXPECT_EQ(pageTarget(e.tree, t.children(node2)[0]), (PageTarget{PageKind::Command, 2, 2, 2}));
  EXPECT_EQ(pageTarget(e.tree, kNoItem), PageTarget{});
}

}  // namespace
}  // namespace tarvex
