/*
 * Tests the command table and the transfer dispatch. CommandEnableTest builds a configuration for
 * a device type, resets it, applies one flag setter and asks commandEnabled through a TreeEditor;
 * the table tests check unique ids, toolbar order and shortcuts; DispatchTest drives
 * dispatchDownload and dispatchUpload against FakeDialogs, which logs each dialog opened and lets
 * the search change the remote switch.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RecordingPrompter.h"
#include "app/CommandTable.h"
#include "app/TransferDispatch.h"
#include "config/OptionWords.h"
#include "net/NetTexts.h"

namespace tarvex::app {
namespace {

struct EnableCase {
  const char* name;
  int deviceType;
  // Applied after ResetConfiguration, so the reset cannot clear the flags it sets.
  void (*flags)(Configuration&);
  int commandId;
  bool enabled;
};

void none(Configuration&) {}
void v312(Configuration& c) { c.FeatureV312 = true; }
void v243(Configuration& c) { c.FeatureV243 = true; }
void v233b(Configuration& c) { c.FeatureV233B = true; }
void master1(Configuration& c) { c.subnet(1).Protocol = words::ModbusMaster; }
void master1v243(Configuration& c) { master1(c); v243(c); }

class CommandEnableTest : public testing::TestWithParam<EnableCase> {};

TEST_P(CommandEnableTest, FollowsTheGatewayKindAndFlags) {
  const EnableCase& p = GetParam();
  Configuration cfg;
  cfg.DeviceType = p.deviceType;
  ResetConfiguration(cfg);
  p.flags(cfg);
  SessionState state;
  test::RecordingPrompter prompter;
  TreeEditor tree(cfg, state, prompter);
  EXPECT_EQ(commandEnabled(p.commandId, cfg, tree), p.enabled);
}

// Debug, for example, is off for kind 1 alone but on with FeatureV233B, and on kind 4 it needs
// subnet 1 as Modbus master without FeatureV243; an id missing from the table is never enabled.
INSTANTIATE_TEST_SUITE_P(
    Rules, CommandEnableTest,
    testing::Values(EnableCase{"SerialOnFieldbus", 0, none, id::SerialSettings, true},
                    EnableCase{"SerialOnEthernet", 4, none, id::SerialSettings, false},
                    EnableCase{"EthernetOnEthernet", 4, none, id::EthernetSettings, true},
                    EnableCase{"EthernetOnFieldbus", 1, none, id::EthernetSettings, false},
                    EnableCase{"ConflictPlain", 1, none, id::ConflictView, true},
                    EnableCase{"ConflictV312", 4, v312, id::ConflictView, false},
                    EnableCase{"ConflictV243", 1, v243, id::ConflictView, false},
                    EnableCase{"ConflictKind5", 5, none, id::ConflictView, false},
                    EnableCase{"ConflictKind6", 6, none, id::ConflictView, false},
                    EnableCase{"DebugKind3", 3, none, id::Debug, true},
                    EnableCase{"DebugKind1", 1, none, id::Debug, false},
                    EnableCase{"DebugKind1V233B", 1, v233b, id::Debug, true},
                    EnableCase{"DebugEthernetMaster", 4, master1, id::Debug, true},
                    EnableCase{"DebugEthernetMasterV243", 4, master1v243, id::Debug, false},
                    EnableCase{"AutoMapKind0", 0, none, id::AutoMap, true},
                    EnableCase{"AutoMapKind2", 2, none, id::AutoMap, false},
                    EnableCase{"AutoMapKind5", 5, none, id::AutoMap, false},
                    EnableCase{"AutoMapV243", 1, v243, id::AutoMap, false},
                    EnableCase{"AlwaysUpload", 6, v243, id::Upload, true},
                    EnableCase{"AddNodeWithoutSelection", 0, master1, id::AddNode, false},
                    EnableCase{"UnknownCommand", 0, none, 12345, false}),
    [](const testing::TestParamInfo<EnableCase>& info) { return std::string(info.param.name); });

TEST(CommandTable, EveryCommandHasOneEntryAndAPrompt) {
  std::set<int> ids;
  for (const Command& c : kCommands) {
    EXPECT_TRUE(ids.insert(c.id).second) << c.id;
    EXPECT_NE(std::string(c.prompt), "") << c.id;
    // Dereferences both pointers, so caption and toolTip must never be null, and at least one must
    // be non-empty.
    EXPECT_TRUE(*c.caption || *c.toolTip) << c.id;
  }
  // These pin exact texts byte for byte, so any change to them in the table shows up here.
  EXPECT_EQ(findCommand(id::AutoMap)->toolTip, std::string("自动计算映射地址"));
  EXPECT_EQ(findCommand(id::Export)->caption, std::string("文挡输出(&O)"));
  EXPECT_EQ(findCommand(id::Export)->toolTip, std::string("文档输出"));
  // Id 0 has no entry, so findCommand returns nullptr rather than some default.
  EXPECT_EQ(findCommand(0), nullptr);
}

TEST(CommandTable, ToolbarInItsOrderWithToolTips) {
  const std::array<int, 17> expected = {57600, 57601, 57603, 0,     32771, 32772, 32773, 32774, 0,
                                        32776, 32777, 0,     32779, 32792, 0,     32780, 32787};
  EXPECT_EQ(kToolbarLayout, expected);
  // Zero entries are skipped; every other id must resolve, since findCommand's result is
  // dereferenced without a check.
  for (int id : kToolbarLayout)
    if (id) {
      EXPECT_NE(std::string(findCommand(id)->toolTip), "") << id;
    }
}

TEST(CommandTable, ShortcutsOnlyOnTheFileCommands) {
  EXPECT_EQ(findCommand(id::New)->shortcut, std::string("Ctrl+N"));
  EXPECT_EQ(findCommand(id::Open)->shortcut, std::string("Ctrl+O"));
  EXPECT_EQ(findCommand(id::Save)->shortcut, std::string("Ctrl+S"));
  // SaveAs has an empty shortcut string, not a null one.
  EXPECT_EQ(findCommand(id::SaveAs)->shortcut, std::string(""));
}

// Records which dialogs the dispatch opened.
struct FakeDialogs : TransferDialogs {
  bool searchResult = true;
  bool remoteAfterSearch = true;
  // Must point at the test's SessionState before any search runs, because searchDevices writes the
  // remote switch through it.
  SessionState* state = nullptr;
  // Each dialog appends its name and a space, so the expected strings end with a space.
  std::string log;
  bool searchDevices() override {
    log += "search ";
    state->Gateway.RemoteConfigAllowed = remoteAfterSearch;
    return searchResult;
  }
  void netDownload() override { log += "net-download "; }
  void netUpload() override { log += "net-upload "; }
  void serialDownload() override { log += "serial-download "; }
  void serialUpload() override { log += "serial-upload "; }
};

struct DispatchCase {
  const char* name;
  int deviceType;
  bool remoteBefore;
  bool searchResult;
  bool remoteAfterSearch;
  const char* download;
  const char* upload;
  bool forbidden;
};

class DispatchTest : public testing::TestWithParam<DispatchCase> {};

TEST_P(DispatchTest, ByGatewayKind) {
  const DispatchCase& p = GetParam();
  Configuration cfg;
  cfg.DeviceType = p.deviceType;
  SessionState state;
  state.Gateway.RemoteConfigAllowed = p.remoteBefore;
  test::RecordingPrompter prompter;
  FakeDialogs dialogs;
  dialogs.state = &state;
  dialogs.searchResult = p.searchResult;
  dialogs.remoteAfterSearch = p.remoteAfterSearch;
  dispatchDownload(cfg, state, dialogs, prompter);
  EXPECT_EQ(dialogs.log, p.download);
  // Only a forbidden transfer leaves a message, and it is exactly the RemoteConfigForbidden text.
  const std::vector<std::string> expected =
      p.forbidden ? std::vector<std::string>{net::texts::RemoteConfigForbidden} : std::vector<std::string>{};
  EXPECT_EQ(prompter.messages, expected);
  dialogs.log.clear();
  // Restores the switch the download's search may have changed, so the upload starts from the
  // case's own state.
  state.Gateway.RemoteConfigAllowed = p.remoteBefore;
  // Upload takes no prompter, so no message is checked for it.
  dispatchUpload(cfg, dialogs);
  EXPECT_EQ(dialogs.log, p.upload);
}

// EthernetForbidden searches, then refuses the download with a message but still uploads;
// SerialForbiddenByEarlierSearch opens nothing for download because the switch is already off, yet
// the serial upload runs.
INSTANTIATE_TEST_SUITE_P(
    Paths, DispatchTest,
    testing::Values(
        DispatchCase{"EthernetAllowed", 4, true, true, true, "search net-download ", "search net-upload ", false},
        DispatchCase{"EthernetSearchCancelled", 4, true, false, true, "search ", "search ", false},
        DispatchCase{"EthernetForbidden", 4, true, true, false, "search ", "search net-upload ", true},
        DispatchCase{"SerialAllowed", 0, true, true, true, "serial-download ", "serial-upload ", false},
        DispatchCase{"SerialForbiddenByEarlierSearch", 2, false, true, true, "", "serial-upload ", true}),
    [](const testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvex::app
