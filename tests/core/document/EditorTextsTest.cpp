/*
 * Tests the editor's text helpers. These cover undo step names taken from menu labels and grid
 * columns, the recent-file list and its menu and warning texts, and the page and place text that a
 * FieldRef leads to.
 */
#include <gtest/gtest.h>

#include "document/EditorTexts.h"

namespace tarvex::editor {
namespace {

TEST(EditorTexts, StepNamesDropMnemonicsAndEllipses) {
  const std::pair<const char*, const char*> cases[] = {
      {"增加节点(&N)", "增加节点"}, {"粘贴节点", "粘贴节点"}, {"串口配置(&S)...", "串口配置"}, {"&Open", "Open"}};
  // "&Open" shows that a bare ampersand is dropped as well, not only the "(&N)" form.
  for (const auto& [in, out] : cases) EXPECT_EQ(commandStepName(in), out) << in;
  EXPECT_EQ(gridStepName("响应等待时间"), "修改 响应等待时间");
}

TEST(EditorTexts, RecentFilesKeepTheLastFourWithoutRepeats) {
  std::vector<std::string> list;
  for (const char* p : {"a", "b", "c", "d", "e"}) list = pushRecentFile(list, p);
  // Newest comes first and only four are kept, so "a" drops off the end.
  EXPECT_EQ(list, (std::vector<std::string>{"e", "d", "c", "b"}));
  list = pushRecentFile(list, "c");
  // Pushing a name already present moves it to the front instead of adding a second copy.
  EXPECT_EQ(list, (std::vector<std::string>{"c", "e", "d", "b"}));
  // Index 0 is shown with the mnemonic &1.
  EXPECT_EQ(recentFileMenuText(0, "/配置/泵房.chg"), "&1 /配置/泵房.chg");
  EXPECT_EQ(recentFileMissing("/x.chg"), "没有找到 /x.chg。\n已从最近打开的文件列表中移除。");
}

TEST(EditorTexts, PlacesAndPagesOfFields) {
  Configuration cfg = newConfiguration();
  cfg.subnet(2).NodeCount = 2;
  cfg.subnet(2).CommandCount = 1;
  cfg.subnet(2).Commands[0].NodeNumber = 2;
  // The node slot of the page is 2, taken from the command's NodeNumber, not from the FieldRef's
  // node field, which is 0.
  EXPECT_EQ(pageOf(cfg, {RecordKind::Command, 2, 0, 1, "MapAddress"}), (PageTarget{PageKind::Command, 2, 2, 1}));
  // An entry the configuration no longer has leads to its subnet.
  EXPECT_EQ(pageOf(cfg, {RecordKind::Command, 2, 0, 2, {}}), (PageTarget{PageKind::Subnet, 2, 0, 0}));
  // Node 3 is beyond NodeCount 2, so it falls back to the subnet page.
  EXPECT_EQ(pageOf(cfg, {RecordKind::Node, 2, 3, 0, {}}), (PageTarget{PageKind::Subnet, 2, 0, 0}));
  EXPECT_EQ(pageOf(cfg, {RecordKind::Fieldbus, 0, 0, 0, "Dns1"}).kind, PageKind::Fieldbus);
  EXPECT_EQ(pageOf(cfg, {RecordKind::None, 0, 0, 0, "DeviceType"}).kind, PageKind::None);
  // The trailing 4 does not appear in the text. Only the subnet, the command number and the given
  // label do.
  EXPECT_EQ(problemPlace({{PageKind::Command, 2, 2, 3}, "MapAddress", 4}, "映射地址"), "子网2 命令3 映射地址");
  EXPECT_EQ(problemPlace({{PageKind::Fieldbus, 0, 0, 0}, {}, -1}, ""), "现场总线");
}

}  // namespace
}  // namespace tarvex::editor
