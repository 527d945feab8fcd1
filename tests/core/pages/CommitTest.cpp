/*
 * Checks Editor commits, which validate text typed into a page row. An accepted text is stored in
 * the configuration, ConfigChanged is set and the outcome is Stored or Unchanged; anything else is
 * Refused and the configuration stays as it was. expectTexts builds a fresh configuration for each
 * typed text. The tests cover number formats and dotted addresses, per-device limits and map
 * areas, the byte count derived from the data count, the PLC-address question, and node addresses
 * that rename the node and update its commands.
 */
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "pages/PageTexts.h"

namespace tarvex {
namespace {

using test::addNodesAndCommands;
using test::Editor;
using test::makeConfig;

const PageTarget kFieldbus{PageKind::Fieldbus, 0, 0, 0};
PageTarget command(int m) { return {PageKind::Command, 1, 1, m}; }

// Each typed text either lands in the field as `stored`, or (stored null)
// leaves the field and ConfigChanged alone.
struct TextCase {
  const char* typed;
  const char* stored;
};

// Device type 4 gets FeatureV312 here. Each entry in codes adds one command to node 1 of subnet 1.
// The trailing false is the argument StartAddressAndPlcQuestion shows suppresses the PLC-address
// question.
void expectTexts(int deviceType, const PageTarget& target, size_t row, const std::string& (*field)(const Configuration&),
                 std::initializer_list<TextCase> cases, std::initializer_list<const char*> codes = {"3"}) {
  for (const TextCase& c : cases) {
    Configuration cfg = makeConfig(deviceType, deviceType == 4 ? std::initializer_list<test::Flag>{&Configuration::FeatureV312}
                                                                : std::initializer_list<test::Flag>{});
    addNodesAndCommands(cfg, 1, codes);
    Editor e(cfg);
    const std::string before = field(e.cfg);
    const CommitResult r = e.commit(target, row, c.typed, false);
    if (c.stored) {
      EXPECT_EQ(field(e.cfg), c.stored) << c.typed;
      // Typing the current value counts as Unchanged and leaves ConfigChanged false.
      EXPECT_EQ(r.outcome, before == c.stored ? CommitOutcome::Unchanged : CommitOutcome::Stored) << c.typed;
      EXPECT_EQ(e.state.ConfigChanged, before != c.stored) << c.typed;
    } else {
      EXPECT_EQ(field(e.cfg), before) << c.typed;
      EXPECT_EQ(r.outcome, CommitOutcome::Refused) << c.typed;
      EXPECT_FALSE(e.state.ConfigChanged) << c.typed;
    }
    // None of these texts, accepted or refused, may raise a prompt.
    EXPECT_TRUE(e.prompter.all.empty()) << c.typed;
  }
}

// Decimal 0 to 63 only: no leading zero, sign, letters or empty text.
TEST(Commit, DeviceNetAddress) {
  expectTexts(0, kFieldbus, 1, [](const Configuration& c) -> const std::string& { return c.Fieldbus.DeviceNetAddress; },
              {{"0", "0"}, {"63", "63"}, {"64", nullptr}, {"07", nullptr}, {"-1", nullptr}, {"", nullptr}, {"5a", nullptr}});
}

// Exactly four dot-separated parts, each 0 to 255, with no empty part, trailing dot or extra
// character.
TEST(Commit, DottedAddresses) {
  expectTexts(4, kFieldbus, 2, [](const Configuration& c) -> const std::string& { return c.Fieldbus.IpAddress; },
              {{"10.0.0.1", "10.0.0.1"},
               {"255.255.255.255", "255.255.255.255"},
               {"10.0.0.256", nullptr},
               {"10.0.1", nullptr},
               {"10.0.0.1a", nullptr},
               {"10..0.1", nullptr},
               {"10.0.0.1.", nullptr},
               {"1000.0.0.1", nullptr}});
}

TEST(Commit, FieldbusRows) {
  struct Case {
    int deviceType;
    std::initializer_list<test::Flag> flags;
    const char* caption;
    const char* typed;
    const char* stored;  // null: refused
  };
  const Case cases[] = {
      {1, {}, "Profibus输入字节数", "48", "48"},
      {1, {}, "Profibus输入字节数", "32", nullptr},
      {0, {}, "DeviceNet输入字节数", "160", "160"},
      {0, {&Configuration::FeatureV245}, "DeviceNet输入字节数", "160", nullptr},
      {0, {&Configuration::FeatureV233B}, "DeviceNet通讯波特率", "500K", nullptr},
      {0, {}, "DeviceNet通讯波特率", "500K", "500K"},
      {1, {&Configuration::FeatureV300}, "超时次数", "254", "254"},
      {1, {&Configuration::FeatureV300}, "超时次数", "1", nullptr},
      {1, {&Configuration::FeatureV300}, "Modbus命令状态", "3字节", "3字节"},
      {1, {&Configuration::FeatureV244}, "输入数据双误清零", "关闭", "关闭"},
      {1, {&Configuration::FeatureV244}, "Profibus输入字节数", "8", nullptr},
      {1, {&Configuration::FeatureV246}, "Profibus配置方式", "输入配置数据", "输入配置数据"},
      {1, {&Configuration::FeatureV246}, "Profibus配置数据（最多8个字节）", "D1", nullptr},  // grey by byte counts
      {4, {&Configuration::FeatureV312}, "IP设定方式", "DHCP", "DHCP"},
      {4, {&Configuration::FeatureV312}, "IP设定方式", "BOOTP", nullptr},
      {4, {&Configuration::FeatureV312}, "总线类型", "Profibus", nullptr},
  };
  // Rows are found by caption because their positions depend on device type and flags. A refused
  // text must leave the field as it was before.
  for (const Case& c : cases) {
    Editor e(makeConfig(c.deviceType, c.flags));
    const Page page = buildPage(e.cfg, kFieldbus);
    const size_t row = test::indexOf(page, c.caption);
    ASSERT_LT(row, page.rows.size()) << c.caption;
    const std::string before = *fieldText(e.cfg, page.rows[row].field);
    e.commit(kFieldbus, row, c.typed);
    EXPECT_EQ(*fieldText(e.cfg, page.rows[row].field), c.stored ? c.stored : before) << c.caption << " " << c.typed;
  }
  // Configuration data once it is in use: at most 24 characters.
  Configuration cfg = makeConfig(1, {&Configuration::FeatureV233A});
  cfg.Fieldbus.LengthByteOrConfigMode = words::ByConfigData;
  Editor e(cfg);
  e.commit(kFieldbus, 4, "D1 E1 D1 E1 D1 E1 D1 E1");
  EXPECT_EQ(e.cfg.Fieldbus.TransactionOrConfigData, "D1 E1 D1 E1 D1 E1 D1 E1");
  EXPECT_EQ(e.commit(kFieldbus, 4, "D1 E1 D1 E1 D1 E1 D1 E1 F1").outcome, CommitOutcome::Refused);
}

// Bit codes allow up to 400 on type 0 and 2000 on type 2. Register codes allow 36 on type 0, 56 on
// type 1 and 127 on type 2. Type 4 takes 5000 but no letters, and code 5 refuses any typed count.
TEST(Commit, DataCountLimits) {
  auto count = [](const Configuration& c) -> const std::string& { return c.subnet(1).Commands[0].DataCount; };
  expectTexts(0, command(1), 3, count, {{"401", nullptr}, {"400", "400"}, {"0", nullptr}}, {"1"});
  expectTexts(2, command(1), 3, count, {{"401", "401"}, {"2000", "2000"}, {"2001", nullptr}}, {"1"});
  expectTexts(0, command(1), 3, count, {{"36", "36"}, {"37", nullptr}}, {"3"});
  expectTexts(1, command(1), 3, count, {{"56", "56"}, {"57", nullptr}}, {"16"});
  expectTexts(2, command(1), 3, count, {{"127", "127"}, {"128", nullptr}}, {"4"});
  expectTexts(4, command(1), 3, count, {{"5000", "5000"}, {"1x", nullptr}}, {"3"});
  expectTexts(1, command(1), 3, count, {{"2", nullptr}}, {"5"});
}

// Code 1 counts bits, so 9 rounds up to 2 bytes. Code 3 counts registers, so 5 become 10 bytes.
TEST(Commit, DataCountRefreshesByteCount) {
  Configuration cfg = makeConfig(1);
  addNodesAndCommands(cfg, 1, {"1", "3"});
  Editor e(cfg);
  e.commit(command(1), 3, "9");
  e.commit(command(2), 3, "5");
  EXPECT_EQ(e.cfg.subnet(1).Commands[0].ByteCount, "2");
  EXPECT_EQ(e.cfg.subnet(1).Commands[1].ByteCount, "10");
}

// Hex is accepted in either case and stored lower-cased, so "406F" becomes "406f". Type 4 also
// refuses a leading zero, prefixes, suffixes, spaces and empty text.
TEST(Commit, MapAddressAreas) {
  auto map = [](const Configuration& c) -> const std::string& { return c.subnet(1).Commands[0].MapAddress; };
  // DeviceNet: reads keep off the two status bytes; writes may exchange locally.
  expectTexts(0, command(1), 4, map, {{"0", nullptr}, {"1", nullptr}, {"2", "2"}, {"9f", "9f"}, {"a0", nullptr}}, {"3"});
  expectTexts(0, command(1), 4, map, {{"10", "10"}, {"4000", "4000"}, {"406F", "406f"}, {"4070", nullptr}}, {"16"});
  expectTexts(1, command(1), 4, map, {{"A8", nullptr}, {"6f", "6f"}, {"70", nullptr}}, {"3"});
  // Kinds 5 and 6 take the Profibus areas too.
  expectTexts(5, command(1), 4, map, {{"6f", "6f"}, {"70", nullptr}}, {"4"});
  expectTexts(6, command(1), 4, map, {{"70", "70"}, {"4070", "4070"}, {"4071", nullptr}}, {"15"});
  expectTexts(2, command(1), 4, map, {{"bff", "bff"}, {"c00", nullptr}, {"4bff", "4bff"}}, {"6"});
  expectTexts(4, command(1), 4, map,
              {{"1ff", "1ff"}, {"200", nullptr}, {"0A8", nullptr}, {"0x10", nullptr}, {"10H", nullptr}, {" 10", nullptr}, {"", nullptr}},
              {"3"});
}

// Start addresses that look like PLC addresses raise a question. On yes they are converted: 40001
// becomes 0 and 30010 becomes 9. On no the typed value stays. Codes 1 and 5 with 40001 or 10000
// are not asked.
TEST(Commit, StartAddressAndPlcQuestion) {
  struct Case {
    const char* code;
    const char* typed;
    bool asked;
    bool answer;
    const char* stored;
  };
  const Case cases[] = {
      {"3", "40001", true, true, "0"},     {"3", "40001", true, false, "40001"}, {"1", "40001", false, true, "40001"},
      {"5", "1", true, true, "0"},         {"15", "9999", true, true, "9998"},  {"5", "10000", false, true, "10000"},
      {"2", "10000", false, true, "10000"}, {"2", "10001", true, true, "0"},    {"4", "30010", true, true, "9"},
      {"16", "49999", true, true, "9998"}, {"6", "50000", false, true, "50000"},
  };
  for (const Case& c : cases) {
    Configuration cfg = makeConfig(1);
    addNodesAndCommands(cfg, 1, {c.code});
    Editor e(cfg);
    e.prompter.answer({c.answer});
    e.commit(command(1), 2, c.typed);
    EXPECT_EQ(e.cfg.subnet(1).Commands[0].StartAddress, c.stored) << c.code << " " << c.typed;
    EXPECT_EQ(e.prompter.questions,
              c.asked ? std::vector<std::string>{"您输入的地址可能是PLC地址，将被转换为协议地址!"} : std::vector<std::string>{})
        << c.code << " " << c.typed;
  }
  // Not asked once the user has moved on to another item; out of range is refused.
  Configuration cfg = makeConfig(1);
  addNodesAndCommands(cfg, 1, {"3"});
  Editor e(cfg);
  // With false as the last argument the question is skipped and 40001 is stored as typed. 65536 is
  // then refused outright.
  e.commit(command(1), 2, "40001", false);
  EXPECT_EQ(e.cfg.subnet(1).Commands[0].StartAddress, "40001");
  EXPECT_EQ(e.commit(command(1), 2, "65536").outcome, CommitOutcome::Refused);
  EXPECT_EQ(e.cfg.subnet(1).Commands[0].StartAddress, "40001");
  EXPECT_TRUE(e.prompter.all.empty());
}

// Address 2 collides with node 2, so it is refused with one message. 17 is stored, renames the
// node and its tree label, and updates the slave address of node 1's commands only.
TEST(Commit, NodeAddress) {
  Configuration cfg = makeConfig(1);
  addNodesAndCommands(cfg, 2, {"3", "1"});
  cfg.subnet(1).Commands[1].NodeNumber = 2;
  cfg.subnet(1).Commands[1].SlaveAddress = "2";
  Editor e(cfg);
  const PageTarget node1{PageKind::Node, 1, 1, 0};
  const ItemId item = e.tree.tree().children(e.tree.tree().topLevel(1))[0];

  CommitResult r = e.commit(node1, 0, "2");
  EXPECT_EQ(r.outcome, CommitOutcome::Refused);
  EXPECT_EQ(e.prompter.messages, std::vector<std::string>{"节点名不能有重复!"});
  EXPECT_EQ(e.cfg.subnet(1).Nodes[0].Address, "1");
  EXPECT_FALSE(e.state.ConfigChanged);

  r = e.commit(node1, 0, "17");
  EXPECT_EQ(r.outcome, CommitOutcome::Stored);
  EXPECT_TRUE(r.treeChanged);
  EXPECT_TRUE(e.state.ConfigChanged);
  EXPECT_EQ(e.cfg.subnet(1).Nodes[0].Address, "17");
  EXPECT_EQ(e.cfg.subnet(1).Nodes[0].Name, "节点-17");
  EXPECT_EQ(e.tree.tree().label(item), "节点-17");
  EXPECT_EQ(e.cfg.subnet(1).Commands[0].SlaveAddress, "17");
  EXPECT_EQ(e.cfg.subnet(1).Commands[1].SlaveAddress, "2") << "the other node's command";

  // These malformed or out-of-range addresses are refused silently. Only the duplicate raised a
  // message, which is why the count stays at 1.
  for (const char* bad : {"248", "017", "-1", "", "x"}) {
    EXPECT_EQ(e.commit(node1, 0, bad).outcome, CommitOutcome::Refused) << bad;
    EXPECT_EQ(e.cfg.subnet(1).Nodes[0].Address, "17") << bad;
    EXPECT_EQ(e.cfg.subnet(1).Commands[0].SlaveAddress, "17") << bad;
  }
  EXPECT_EQ(e.prompter.messages.size(), 1u);
}

}  // namespace
}  // namespace tarvex
