/*
 * Tests commits made through the Editor fixture. Each one passes a page target, a row index and
 * the typed text to pages.commit and gets back a CommitResult with an outcome, the cell text and
 * change flags. The tests also check the commit's effects on the configuration, the tree,
 * SessionState and the questions RecordingPrompter recorded. Some protocol changes ask for
 * confirmation, and the answers queued on the prompter decide between Cancelled and Stored. The
 * closing test checks that show refreshes a command's copied values without marking the
 * configuration changed.
 */
#include <gtest/gtest.h>

#include "PagesFixture.h"

namespace tarvex {
namespace {

using test::addNodesAndCommands;
using test::Editor;
using test::makeConfig;
using test::indexOf;

// Row 0 of this page is the protocol selection.
const PageTarget kSubnet1{PageKind::Subnet, 1, 0, 0};

TEST(SubnetCommit, LeavingMasterAsksAndRemovesNodes) {
  // The same setup runs twice: once declining the question and once confirming it.
  for (bool ok : {false, true}) {
    Configuration cfg = makeConfig(4, {&Configuration::FeatureV312});
    // The nodes and commands are added before the Editor is built, so its tree starts with two
    // node children under subnet 1.
    addNodesAndCommands(cfg, 2, {"3", "16"});
    Editor e(cfg);
    const ItemId subnetItem = e.tree.tree().topLevel(1);
    // The selection sits on a node that the confirmed change removes.
    e.tree.select(e.tree.tree().children(subnetItem)[0]);
    ASSERT_EQ(e.tree.tree().children(subnetItem).size(), 2u);
    // Queues the single answer that the confirmation question receives.
    e.prompter.answer({ok});
    const CommitResult r = e.commit(kSubnet1, 0, "通用模式");
    EXPECT_EQ(e.prompter.questions, std::vector<std::string>{"继续将会删除所有主站模式下的节点和命令配置，是否确定"});
    const CONFIG& s = e.cfg.subnet(1);
    if (!ok) {
      // Declining leaves the protocol, the counts and the tree as they were, shows the old
      // protocol in the cell and leaves ConfigChanged false.
      EXPECT_EQ(r.outcome, CommitOutcome::Cancelled);
      EXPECT_EQ(r.cellText, "Modbus主站");
      EXPECT_EQ(s.Protocol, "Modbus主站");
      EXPECT_EQ(int(s.NodeCount), 2);
      EXPECT_EQ(int(s.CommandCount), 2);
      EXPECT_EQ(e.tree.tree().children(subnetItem).size(), 2u);
      EXPECT_FALSE(e.state.ConfigChanged);
    } else {
      // Confirming stores generic mode, empties the nodes and commands, removes the node items
      // from the tree, disables adding nodes and marks the configuration changed.
      EXPECT_EQ(r.outcome, CommitOutcome::Stored);
      EXPECT_TRUE(r.treeChanged && r.pageLayoutChanged);
      EXPECT_EQ(r.cellText, "通用模式");
      EXPECT_EQ(s.Protocol, "通用模式");
      EXPECT_EQ(int(s.NodeCount), 0);
      EXPECT_EQ(int(s.CommandCount), 0);
      EXPECT_TRUE(e.tree.tree().children(subnetItem).empty());
      EXPECT_EQ(e.tree.view().AddNodeEnabled, 0) << "no structure commands off Modbus master";
      EXPECT_TRUE(e.state.ConfigChanged);
      EXPECT_EQ(buildPage(e.cfg, kSubnet1).rows.size(), 20u) << "the generic-mode rows appear";
    }
  }
}

TEST(SubnetCommit, OtherProtocolChangesAskTheModeQuestion) {
  Configuration cfg = makeConfig(4, {&Configuration::FeatureV312});  // subnet 1 in generic mode
  Editor e(cfg);
  e.tree.select(e.tree.tree().topLevel(1));
  // Leaving generic mode for Modbus master asks a different question, and a queue with no answers
  // still stores the change.
  EXPECT_EQ(e.commit(kSubnet1, 0, "Modbus主站").outcome, CommitOutcome::Stored);
  EXPECT_EQ(e.prompter.questions, std::vector<std::string>{"重要更改：继续将会从转到其它串口模式，是否确定"});
  EXPECT_EQ(e.tree.view().AddNodeEnabled, 1) << "nodes can be added now";
  // The same protocol again asks nothing; a word off the list is refused.
  EXPECT_EQ(e.commit(kSubnet1, 0, "Modbus主站").outcome, CommitOutcome::Unchanged);
  EXPECT_EQ(e.commit(kSubnet1, 0, "Modbus master").outcome, CommitOutcome::Refused);
  EXPECT_EQ(e.commit(kSubnet1, 0, "自定义协议").outcome, CommitOutcome::Refused) << "not offered on kind 4";
  EXPECT_EQ(e.prompter.questions.size(), 1u);
  EXPECT_EQ(e.cfg.subnet(1).Protocol, "Modbus主站");
}

// Each case types text into one row of subnet 1 and checks whether the text is stored. For
// example, the response timeout accepts 5 and 60000 but refuses 4, 60001 and "300ms", and the scan
// ratio stores "020" as "20".
TEST(SubnetCommit, NumberRows) {
  struct Case {
    int deviceType;
    const char* protocol;
    const char* caption;
    const char* typed;
    bool taken;
    const char* stored;  // when taken
  };
  const Case cases[] = {
      {4, "Modbus主站", "响应等待时间(5～60000ms)", "4", false, nullptr},
      {4, "Modbus主站", "响应等待时间(5～60000ms)", "5", true, "5"},
      {4, "Modbus主站", "响应等待时间(5～60000ms)", "60000", true, "60000"},
      {4, "Modbus主站", "响应等待时间(5～60000ms)", "60001", false, nullptr},
      {4, "Modbus主站", "响应等待时间(5～60000ms)", "300ms", false, nullptr},
      {4, "Modbus主站", "轮循延时时间(0～2500ms)", "0", true, "0"},
      {4, "Modbus主站", "轮循延时时间(0～2500ms)", "2501", false, nullptr},
      {4, "Modbus主站", "扫描比率(1～255)", "0", false, nullptr},
      {4, "Modbus主站", "扫描比率(1～255)", "020", true, "20"},
      {4, "Modbus主站", "脉冲输出时间(200～2500ms)", "300", false, nullptr},  // grey without pulse output
      {3, "Modbus从站", "从站地址", "247", true, "247"},
      {3, "Modbus从站", "从站地址", "248", false, nullptr},
      {4, "通用模式", "字符超时时间", "9", false, nullptr},
      {4, "通用模式", "字符超时时间", "10", true, "10"},
      {4, "通用模式", "自动发送周期", "100", false, nullptr},  // grey while auto-send is off
      {6, "通用模式", "字符个数", "223", true, "223"},
      {6, "通用模式", "字符个数", "224", false, nullptr},
      {6, "通用模式", "字符个数", "0", false, nullptr},
  };
  for (const Case& c : cases) {
    // Kind 4 needs V312 to offer generic mode (see the Choices test). The other kinds get no
    // flags.
    Configuration cfg = makeConfig(c.deviceType, c.deviceType == 4 ? std::initializer_list<test::Flag>{&Configuration::FeatureV312}
                                                                    : std::initializer_list<test::Flag>{});
    // The protocol is set before the Editor exists, so the tree and the page are both built from
    // it.
    cfg.subnet(1).Protocol = c.protocol;
    Editor e(cfg);
    const Page before = buildPage(e.cfg, kSubnet1);
    // Rows are found by caption because their positions differ between layouts. The ASSERT stops
    // the case when the caption is missing, before the row is indexed.
    const size_t row = indexOf(before, c.caption);
    ASSERT_LT(row, before.rows.size()) << c.caption;
    // fieldText gives access to the stored text behind the row's field. The value is read before
    // and after the commit to see whether anything was stored.
    const std::string old = *fieldText(e.cfg, before.rows[row].field);
    const CommitResult r = e.commit(kSubnet1, row, c.typed);
    const std::string now = *fieldText(e.cfg, before.rows[row].field);
    EXPECT_EQ(now, c.taken ? c.stored : old) << c.caption << " " << c.typed;
    // Every refusal leaves the old text, and every stored value counts as taken.
    EXPECT_EQ(r.outcome == CommitOutcome::Refused, !c.taken) << c.caption << " " << c.typed;
    // The cell always reflects what is stored, with "-1" shown as empty.
    EXPECT_EQ(r.cellText, now == "-1" ? "" : now) << "the cell shows what is stored";
  }
}

TEST(SubnetCommit, CharCountOnEthernetMustReadBack) {
  Configuration cfg = makeConfig(4, {&Configuration::FeatureV312});
  cfg.subnet(1).FrameControl = words::FrameByCount;
  Editor e(cfg);
  const size_t row = indexOf(buildPage(e.cfg, kSubnet1), "字符个数");
  // On kind 4, "08" and "255" are refused and leave the default 111, while "254" and "1" are
  // stored.
  for (auto [typed, stored] : {std::pair{"08", "111"}, {"255", "111"}, {"254", "254"}, {"1", "1"}}) {
    e.commit(kSubnet1, row, typed);
    EXPECT_EQ(e.cfg.subnet(1).CharCount, stored) << typed;
  }
  const size_t start = indexOf(buildPage(e.cfg, kSubnet1), "起始符");
  // The start character row is grey while frame control is not delimiter-based.
  EXPECT_EQ(e.commit(kSubnet1, start, "2").outcome, CommitOutcome::Refused) << "grey unless delimiters frame";
  // Switching frame control to delimiters makes the start character editable.
  e.commit(kSubnet1, indexOf(buildPage(e.cfg, kSubnet1), "控制方式"), "分隔符");
  // The refused "256" leaves the start character empty, because empty is what it held before. "0"
  // and "255" are both stored.
  for (auto [typed, stored] : {std::pair{"256", ""}, {"0", "0"}, {"255", "255"}}) {
    e.commit(kSubnet1, start, typed);
    EXPECT_EQ(e.cfg.subnet(1).StartChar, stored) << typed;
  }
}

TEST(SubnetCommit, FollowUps) {
  Configuration cfg = makeConfig(3);
  // Kind 3 with a Modbus master subnet 1 that has one node and two commands, the first one set to
  // CRC.
  addNodesAndCommands(cfg, 1, {"3", "4"});
  cfg.subnet(1).Commands[0].CheckType = "CRC";
  Editor e(cfg);
  // The debug interface is always the other one.
  const size_t comm = indexOf(buildPage(e.cfg, kSubnet1), "通信接口");
  // Choosing RS232 for communication sets debugging to RS485. The debug row, right after it, is
  // grey and refuses commits.
  e.commit(kSubnet1, comm, "RS232");
  EXPECT_EQ(e.cfg.subnet(1).CommInterface, "RS232");
  EXPECT_EQ(e.cfg.subnet(1).DebugInterface, "RS485");
  EXPECT_EQ(e.commit(kSubnet1, comm + 1, "RS232").outcome, CommitOutcome::Refused);
  e.commit(kSubnet1, comm, "RS485");
  EXPECT_EQ(e.cfg.subnet(1).DebugInterface, "RS232");
  // The commands' check type follows the transmission mode.
  e.commit(kSubnet1, 6, "ASCII");
  EXPECT_EQ(e.cfg.subnet(1).MasterTransmission, "ASCII");
  EXPECT_EQ(e.cfg.subnet(1).Commands[0].CheckType, "LRC");
  EXPECT_EQ(e.cfg.subnet(1).Commands[1].CheckType, "LRC");
  EXPECT_EQ(buildPage(e.cfg, {PageKind::Command, 1, 1, 2}).rows[8].value, "LRC");
  // A grey cell takes nothing.
  EXPECT_EQ(e.commit(kSubnet1, 5, "1").outcome, CommitOutcome::Refused);
  EXPECT_EQ(e.commit(kSubnet1, 99, "1").outcome, CommitOutcome::Refused);
}

// Showing a command page copies the node's address into the command's slave address and sets the
// check type from the transmission mode, without setting ConfigChanged.
TEST(PageShow, CommandPageRefreshesItsCopies) {
  Configuration cfg = makeConfig(4, {&Configuration::FeatureV312});
  addNodesAndCommands(cfg, 1, {"3"});
  cfg.subnet(1).Nodes[0].Address = "9";
  cfg.subnet(1).MasterTransmission = "ASCII";
  Editor e(cfg);
  const Page p = e.pages.show({PageKind::Command, 1, 1, 1});
  EXPECT_EQ(e.cfg.subnet(1).Commands[0].SlaveAddress, "9");
  EXPECT_EQ(e.cfg.subnet(1).Commands[0].CheckType, "LRC");
  EXPECT_EQ(p.rows[0].value, "9");
  EXPECT_FALSE(e.state.ConfigChanged);
}

}  // namespace
}  // namespace tarvex
