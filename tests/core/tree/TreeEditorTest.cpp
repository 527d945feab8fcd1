/*
 * Tests the configuration tree editor: the tree built from each subnet's node and command records,
 * and edits that keep records and tree items in step. Those edits add, delete, copy and paste
 * nodes and commands. The Fixture resets a configuration of one device type with every subnet set
 * to Modbus master. It finds items by 1-based node and command positions under a top-level item.
 * dump flattens the tree to text so a whole shape compares in one assertion. The editor's view
 * state holds the enabled commands, the current node, the copy source and a pending right-clicked
 * item.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingPrompter.h"
#include "config/OptionWords.h"
#include "tree/TreeEditor.h"
#include "tree/TreeShape.h"

namespace tarvex {
namespace {

// Labels of the whole tree, depth-first, children indented by two blanks per
// level, with the item value after a colon for nodes and commands.
std::string dump(const ConfigTree& tree, ItemId parent = kNoItem, int depth = 0) {
  std::string out;
  for (ItemId id : tree.children(parent)) {
    // Top-level items carry no value; deeper ones show their value, expected as the node number
    // for nodes and the 1-based record position for commands.
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + tree.label(id);
    if (depth > 0) out += ":" + std::to_string(tree.value(id));
    out += "\n" + dump(tree, id, depth + 1);
  }
  return out;
}

ItemId child(const ConfigTree& tree, ItemId parent, size_t index) {
  const auto& kids = tree.children(parent);
  // Past the last child this yields kNoItem, so asking for a missing node or command gives kNoItem
  // instead of failing.
  return index < kids.size() ? kids[index] : kNoItem;
}

struct Fixture {
  explicit Fixture(int deviceType = 1, bool v312 = false) {
    cfg.DeviceType = deviceType;
    cfg.FeatureV312 = v312;
    ResetConfiguration(cfg);
    // Every subnet becomes a Modbus master so node and command editing is available; RebuildTree
    // then makes the tree match the reset records.
    for (CONFIG& s : cfg.Subnets) s.Protocol = words::ModbusMaster;
    editor.RebuildTree();
  }
  // top counts top-level items from 0, so with the default device type item 0 is the fieldbus and
  // item 1 the subnet.
  ItemId subnetItem(size_t top = 1) const { return editor.tree().topLevel(top); }
  // Nodes and commands count from 1, as their numbers in the records do.
  ItemId node(size_t n, size_t top = 1) const { return child(editor.tree(), subnetItem(top), n - 1); }
  ItemId command(size_t n, size_t c, size_t top = 1) const { return child(editor.tree(), node(n, top), c - 1); }
  void addNode(size_t top = 1) {
    editor.select(subnetItem(top));
    editor.AddNode();
  }
  void addCommand(size_t n, int code, size_t top = 1) {
    editor.select(node(n, top));
    editor.AppendCommand(code);
  }

  // Declared before editor, so they are built first and already exist when editor is constructed
  // from them.
  Configuration cfg;
  SessionState state;
  test::RecordingPrompter prompter;
  TreeEditor editor{cfg, state, prompter};
};

TEST(TreeShape, TopLevelItemsAndSubnetLabels) {
  struct Case {
    int deviceType;
    bool v312;
    std::vector<std::string> labels;
  } cases[] = {
      {0, false, {"现场总线", "子网"}},
      {1, true, {"现场总线", "子网"}},
      {7, false, {"现场总线", "子网"}},
      {2, false, {"子网1", "子网2", "子网3", "子网4"}},
      {4, true, {"以太网", "子网Ⅰ"}},
      {4, false, {"以太网", "子网Ⅰ", "子网Ⅱ"}},
  };
  for (const auto& c : cases) {
    Configuration cfg;
    cfg.DeviceType = c.deviceType;
    cfg.FeatureV312 = c.v312;
    // Types 0, 1 and 7 show a fieldbus and one subnet, and type 2 shows four numbered subnets.
    // Type 4 shows an Ethernet item with one subnet under FeatureV312 and two without.
    EXPECT_EQ(topLevelLabels(cfg), c.labels) << c.deviceType;
  }
  const std::pair<const char*, int> labels[] = {
      {"子网", 1}, {"子网1", 1}, {"子网Ⅰ", 1}, {"子网2", 2}, {"子网Ⅱ", 2}, {"子网3", 3},
      {"子网4", 4}, {"子网5", 0}, {"现场总线", 0}, {"", 0}, {"子网 1", 0}};
  // Only the exact labels map to a subnet; a fifth subnet, a non-subnet label, an empty label or
  // one with a blank all give 0.
  for (auto [label, subnet] : labels) EXPECT_EQ(subnetOfLabel(label), subnet) << label;
}

TEST(TreeShape, CommandChoices) {
  std::vector<std::string> supported, unsupported;
  // Splits the function-code table by polled(); choiceText puts the two-digit code before the
  // name, and both lists keep the table's order.
  for (const FunctionCode& c : kFunctionCodes) (c.polled() ? supported : unsupported).push_back(c.choiceText());
  EXPECT_EQ(supported, (std::vector<std::string>{"01 读线圈状态", "02 读输入状态", "03 读保持寄存器", "04 读输入寄存器",
                                                 "05 写单个线圈", "06 预置单个寄存器", "15 写多个线圈",
                                                 "16 预置多个寄存器"}));
  EXPECT_EQ(unsupported, (std::vector<std::string>{"07 读不正常状态", "08 诊断", "11 通讯事件控制", "12 通讯事件记录",
                                                   "13 程序控制器", "14 查询控制器"}));
}

TEST(TreeEditor, RebuildFromRecords) {
  Fixture f(4);
  CONFIG& s1 = f.cfg.subnet(1);
  s1.NodeCount = 2;
  s1.Nodes[0] = {"5", "节点-5"};
  s1.Nodes[1] = {"-1", "新节点"};
  s1.CommandCount = 4;
  s1.Commands[0].FunctionCode = "3";
  s1.Commands[0].NodeNumber = 2;
  s1.Commands[1].FunctionCode = "8";  // no tree item
  s1.Commands[1].NodeNumber = 1;
  s1.Commands[2].FunctionCode = "16";
  s1.Commands[2].NodeNumber = 1;
  s1.Commands[3].FunctionCode = "1";
  s1.Commands[3].NodeNumber = 7;  // no such node
  // Subnet 2 is generic, so its node count of 1 yields no children in the dump.
  f.cfg.subnet(2).Protocol = words::Generic;
  f.cfg.subnet(2).NodeCount = 1;
  f.editor.RebuildTree();
  // Nodes show their Name and number. Commands hang under the node their NodeNumber names and show
  // their record position, so record 2 shows as 3 and record 0 as 1.
  EXPECT_EQ(dump(f.editor.tree()),
            "以太网\n子网Ⅰ\n  节点-5:1\n    预置多个寄存器:3\n  新节点:2\n    读保持寄存器:1\n子网Ⅱ\n");
  // After a rebuild the first top-level item is selected.
  EXPECT_EQ(f.editor.tree().selected(), f.editor.tree().topLevel(0));

  // BuildInitialTree lays out only the top-level items, leaving the records' nodes out.
  f.editor.BuildInitialTree();
  EXPECT_EQ(dump(f.editor.tree()), "以太网\n子网Ⅰ\n子网Ⅱ\n");
}

TEST(TreeEditor, AddNodesAndCommands) {
  Fixture f;
  f.addNode();
  f.addNode();
  f.cfg.subnet(1).Nodes[1].Address = "9";
  f.editor.select(f.node(2));
  // pickCommand takes a position in the full 14-entry function-code list and returns true only
  // when it adds a command.
  EXPECT_TRUE(f.editor.pickCommand(4));    // "05 写单个线圈"
  EXPECT_FALSE(f.editor.pickCommand(7));   // "08 诊断" leaves the dialog open
  EXPECT_FALSE(f.editor.pickCommand(14));  // beyond the list
  f.addCommand(1, 3);
  EXPECT_EQ(dump(f.editor.tree()), "现场总线\n子网\n  新节点:1\n    读保持寄存器:2\n  新节点:2\n    写单个线圈:1\n");
  EXPECT_TRUE(f.editor.tree().expanded(f.subnetItem()));
  EXPECT_TRUE(f.editor.tree().expanded(f.node(1)));
  const CONFIG& s = f.cfg.subnet(1);
  ASSERT_EQ(s.NodeCount, 2);
  ASSERT_EQ(s.CommandCount, 2);
  EXPECT_EQ(s.Commands[0].FunctionCode, "5");
  EXPECT_EQ(s.Commands[0].DataCount, "1");
  // Copied from the address of the node the command is added to.
  EXPECT_EQ(s.Commands[0].SlaveAddress, "9");
  EXPECT_EQ(s.Commands[0].NodeNumber, 2);
  EXPECT_EQ(s.Commands[0].WordMapping, words::SwapNone);
  EXPECT_EQ(s.Commands[0].ScanMode, words::ScanFast);
  EXPECT_EQ(s.Commands[1].FunctionCode, "3");
  EXPECT_EQ(s.Commands[1].DataCount, "");
  EXPECT_EQ(s.Commands[1].NodeNumber, 1);
  // The node a command was last added to becomes the current node.
  EXPECT_EQ(f.editor.view().CurrentNodeNumber, 1);
  EXPECT_TRUE(f.state.ConfigChanged);
  EXPECT_TRUE(f.prompter.all.empty());
}

TEST(TreeEditor, AddCommandUsesThePendingItemOnce) {
  Fixture f(3);
  f.addNode();
  f.addNode();
  // Right-clicking stores node 1 as pending; the next AppendCommand uses it in place of the
  // selection and then drops it.
  EXPECT_TRUE(f.editor.rightClick(f.node(1)));
  f.editor.select(f.node(2));
  f.editor.AppendCommand(4);  // goes to the right-clicked node 1
  f.editor.AppendCommand(4);  // then to the selected node 2
  EXPECT_EQ(f.cfg.subnet(1).Commands[0].NodeNumber, 1);
  EXPECT_EQ(f.cfg.subnet(1).Commands[1].NodeNumber, 2);
  // On device type 3 this command gets WordFull, where the type-1 command in the previous test got
  // SwapNone.
  EXPECT_EQ(f.cfg.subnet(1).Commands[0].WordMapping, words::WordFull);
}

TEST(TreeEditor, Limits) {
  Fixture f;
  // Nine adds against the eight-node limit: the ninth is refused with one kTooManyNodes prompt.
  for (int i = 0; i < 9; ++i) f.addNode();
  EXPECT_EQ(f.cfg.subnet(1).NodeCount, 8);
  EXPECT_EQ(f.editor.tree().children(f.subnetItem()).size(), 8u);
  EXPECT_EQ(f.prompter.messages, std::vector<std::string>{kTooManyNodes});

  // 1 + i % 8 spreads 48 commands six to each node, reaching the 48-command limit.
  for (int i = 0; i < 48; ++i) f.addCommand(1 + i % 8, 3);
  f.state.ConfigChanged = false;
  f.addCommand(2, 1);
  EXPECT_EQ(f.cfg.subnet(1).CommandCount, 48);
  EXPECT_TRUE(f.state.ConfigChanged);  // set by the pick, even when refused
  EXPECT_EQ(f.prompter.messages, (std::vector<std::string>{kTooManyNodes, kTooManyCommands}));
  // Node 2 still has exactly six children, so the refused command left no tree item.
  EXPECT_EQ(f.editor.tree().children(f.node(2)).size(), 6u);
}

TEST(TreeEditor, DeleteNodeTwoOfThree) {
  Fixture f;
  for (int i = 0; i < 3; ++i) f.addNode();
  CONFIG& s = f.cfg.subnet(1);
  s.Nodes[0] = {"1", "节点-1"};
  s.Nodes[1] = {"2", "节点-2"};
  s.Nodes[2] = {"3", "节点-3"};
  f.editor.RebuildTree();
  // Records in order: code 1 on node 3, code 3 on node 2, code 4 on node 1, code 16 on node 3.
  f.addCommand(3, 1);
  f.addCommand(2, 3);
  f.addCommand(1, 4);
  f.addCommand(3, 16);
  f.editor.select(f.node(2));
  // Deleting node 2 removes its code-3 record and shifts later records down one slot. Node numbers
  // above 2 drop by one, so node 3 becomes node 2.
  ASSERT_TRUE(f.editor.DeleteNode());
  ASSERT_EQ(s.NodeCount, 2);
  EXPECT_EQ(s.Nodes[1], (NodeEntry{"3", "节点-3"}));
  EXPECT_EQ(s.Nodes[2], NodeEntry{});
  ASSERT_EQ(s.CommandCount, 3);
  EXPECT_EQ(s.Commands[0].FunctionCode, "1");
  EXPECT_EQ(s.Commands[0].NodeNumber, 2);
  EXPECT_EQ(s.Commands[1].FunctionCode, "4");
  EXPECT_EQ(s.Commands[1].NodeNumber, 1);
  EXPECT_EQ(s.Commands[2].FunctionCode, "16");
  EXPECT_EQ(s.Commands[2].NodeNumber, 2);
  // The freed last slots are reset to default-constructed records.
  EXPECT_EQ(s.Commands[3], ModbusCommand{});
  EXPECT_EQ(dump(f.editor.tree()),
            "现场总线\n子网\n  节点-1:1\n    读输入寄存器:2\n  节点-3:2\n    读线圈状态:1\n    预置多个寄存器:3\n");
  // The current node becomes the one that took the deleted node's place, and node deletion is
  // disabled afterwards.
  EXPECT_EQ(f.editor.view().CurrentNodeNumber, 2);
  EXPECT_EQ(f.editor.view().DeleteNodeEnabled, 0);
  EXPECT_TRUE(f.editor.tree().expanded(f.subnetItem()));
}

TEST(TreeEditor, DeleteCommandOneOfThree) {
  Fixture f;
  f.addNode();
  f.addNode();
  f.addCommand(1, 1);
  f.addCommand(2, 2);
  f.addCommand(1, 3);
  // The first command under node 1 is record 0, code 1.
  f.editor.select(f.command(1, 1));
  ASSERT_TRUE(f.editor.DeleteCommand());
  const CONFIG& s = f.cfg.subnet(1);
  ASSERT_EQ(s.CommandCount, 2);
  EXPECT_EQ(s.Commands[0].FunctionCode, "2");
  EXPECT_EQ(s.Commands[1].FunctionCode, "3");
  EXPECT_EQ(dump(f.editor.tree()), "现场总线\n子网\n  新节点:1\n    读保持寄存器:2\n  新节点:2\n    读输入状态:1\n");
  // After the delete the remaining records shift up and the parent node becomes the selection.
  EXPECT_EQ(f.editor.tree().selected(), f.node(1));
}

TEST(TreeEditor, CopyAndPasteNode) {
  Fixture f;
  f.addNode();
  f.addNode();
  CONFIG& s = f.cfg.subnet(1);
  s.Nodes[0] = {"5", "节点-5"};
  f.editor.RebuildTree();
  f.addCommand(1, 3);
  f.addCommand(2, 1);
  f.addCommand(1, 16);
  // Only record 0 gets these fields; the paste is expected to keep StartAddress, DataCount and
  // MapAddress and to clear CheckType.
  s.Commands[0].StartAddress = "100";
  s.Commands[0].DataCount = "4";
  s.Commands[0].MapAddress = "a";
  s.Commands[0].CheckType = "CRC";
  s.Commands[1].SlaveAddress = "05";  // does not match "5"

  f.editor.select(f.node(2));  // "新节点" cannot be copied
  EXPECT_FALSE(f.editor.enabled(cmd::CopyNode));
  f.editor.CopyNode();
  EXPECT_FALSE(f.editor.view().CopyValid);

  f.editor.select(f.node(1));
  EXPECT_TRUE(f.editor.enabled(cmd::CopyNode));
  EXPECT_FALSE(f.editor.enabled(cmd::PasteNode));
  f.editor.CopyNode();
  // The address is read from the node label's text after "节点-", as CopySourceAddressFromTheLabel
  // checks.
  EXPECT_EQ(f.editor.view().CopySourceAddress, 5);
  EXPECT_EQ(f.editor.view().CopySourceSubnet, 1);
  EXPECT_TRUE(f.editor.view().CopyValid);
  EXPECT_TRUE(f.editor.enabled(cmd::PasteNode));

  f.editor.select(f.node(2));
  // Pasting onto node 2 appends node 3 with copies of node 1's two commands, codes 3 and 16, as
  // records 3 and 4. Each copy gets NodeNumber 3 and SlaveAddress "-1".
  const ItemId pasted = f.editor.PasteNode();
  ASSERT_NE(pasted, kNoItem);
  ASSERT_EQ(s.NodeCount, 3);
  // The pasted node's own record stays default-constructed even though the count is now 3.
  EXPECT_EQ(s.Nodes[2], NodeEntry{});
  ASSERT_EQ(s.CommandCount, 5);
  for (int i : {3, 4}) {
    EXPECT_EQ(s.Commands[static_cast<size_t>(i)].NodeNumber, 3);
    EXPECT_EQ(s.Commands[static_cast<size_t>(i)].SlaveAddress, "-1");
  }
  EXPECT_EQ(s.Commands[3].FunctionCode, "3");
  EXPECT_EQ(s.Commands[3].StartAddress, "100");
  EXPECT_EQ(s.Commands[3].DataCount, "4");
  EXPECT_EQ(s.Commands[3].MapAddress, "a");
  EXPECT_EQ(s.Commands[3].CheckType, "");
  EXPECT_EQ(s.Commands[4].FunctionCode, "16");
  EXPECT_EQ(dump(f.editor.tree()),
            "现场总线\n子网\n  节点-5:1\n    读保持寄存器:1\n    预置多个寄存器:3\n  新节点:2\n    读线圈状态:2\n"
            "  新节点:3\n    读保持寄存器:4\n    预置多个寄存器:5\n");
  EXPECT_EQ(f.editor.view().CurrentNodeNumber, 3);
}

TEST(TreeEditor, PasteStopsAtTheLimits) {
  // Device type 2 has four subnets and no fieldbus item, so top 0, 1 and 2 are subnets 1, 2 and 3.
  Fixture f(2);
  f.addNode(0);
  f.cfg.subnet(1).Nodes[0] = {"7", "节点-7"};
  f.editor.RebuildTree();
  for (int i = 0; i < 3; ++i) f.addCommand(1, 3, 0);
  f.editor.select(f.node(1, 0));
  // The copy holds node 7 of subnet 1 with its three commands.
  f.editor.CopyNode();
  // Into subnet 2 with 46 commands: two fit, the third is refused.
  f.addNode(1);
  for (int i = 0; i < 46; ++i) f.addCommand(1, 4, 1);
  f.editor.select(f.node(1, 1));
  // The paste lands in the subnet of the selected node.
  ASSERT_NE(f.editor.PasteNode(), kNoItem);
  EXPECT_EQ(f.cfg.subnet(2).CommandCount, 48);
  EXPECT_EQ(f.cfg.subnet(2).NodeCount, 2);
  EXPECT_EQ(f.editor.tree().children(f.node(2, 1)).size(), 2u);
  EXPECT_EQ(f.prompter.messages, std::vector<std::string>{kTooManyCommands});
  // The eighth node of subnet 3 takes all three; a ninth is refused with nothing copied.
  for (int i = 0; i < 7; ++i) f.addNode(2);
  f.editor.select(f.node(1, 2));
  ASSERT_NE(f.editor.PasteNode(), kNoItem);
  EXPECT_EQ(f.cfg.subnet(3).NodeCount, 8);
  EXPECT_EQ(f.cfg.subnet(3).CommandCount, 3);
  f.editor.select(f.node(1, 2));
  // A ninth node is refused before any command is copied.
  EXPECT_EQ(f.editor.PasteNode(), kNoItem);
  EXPECT_EQ(f.cfg.subnet(3).NodeCount, 8);
  EXPECT_EQ(f.cfg.subnet(3).CommandCount, 3);
  EXPECT_EQ(f.prompter.messages, (std::vector<std::string>{kTooManyCommands, kTooManyNodes}));
}

struct Availability {
  // Given as 0 or 1 to compare with the view state's int flags.
  int addNode, deleteNode, addCommand, deleteCommand;
  // Whether a right-click is expected to open the context menu.
  bool menu;
};

TEST(TreeEditor, AvailabilityBySelection) {
  Fixture f;
  f.addNode();
  f.addCommand(1, 3);
  const ConfigTree& t = f.editor.tree();
  struct Case {
    const char* name;
    ItemId item;
    const char* protocol;
    Availability expected;
  } cases[] = {
      {"fieldbus", t.topLevel(0), words::ModbusMaster, {0, 0, 0, 0, false}},
      {"subnet", f.subnetItem(), words::ModbusMaster, {1, 0, 0, 0, true}},
      {"node", f.node(1), words::ModbusMaster, {1, 1, 1, 0, true}},
      {"command", f.command(1, 1), words::ModbusMaster, {0, 0, 0, 1, true}},
      {"generic subnet", f.subnetItem(), words::Generic, {0, 0, 0, 0, false}},
      {"node of a slave subnet", f.node(1), words::ModbusSlave, {0, 0, 0, 0, false}},
  };
  // Each case sets subnet 1's protocol, then applies its item by plain selection and by
  // right-click, and both must give the same flags. Only the right-click returns a menu flag and
  // records the item as pending, even when no menu shows. The items were taken while the subnet
  // was a master, so in the last two cases only the protocol changes.
  for (const auto& c : cases) {
    f.cfg.subnet(1).Protocol = c.protocol;
    for (bool right : {false, true}) {
      bool menu = false;
      if (right) menu = f.editor.rightClick(c.item);
      else f.editor.select(c.item);
      const TreeViewState& v = f.editor.view();
      EXPECT_EQ(v.AddNodeEnabled, c.expected.addNode) << c.name;
      EXPECT_EQ(v.DeleteNodeEnabled, c.expected.deleteNode) << c.name;
      EXPECT_EQ(v.AddCommandEnabled, c.expected.addCommand) << c.name;
      EXPECT_EQ(v.DeleteCommandEnabled, c.expected.deleteCommand) << c.name;
      EXPECT_EQ(f.editor.enabled(cmd::AddNode), c.expected.addNode == 1) << c.name;
      // enabled() must agree with the view-state flags for adding a node and the popup command
      // delete.
      EXPECT_EQ(f.editor.enabled(cmd::PopupDeleteCommand), c.expected.deleteCommand == 1) << c.name;
      if (right) {
        EXPECT_EQ(menu, c.expected.menu) << c.name;
        EXPECT_EQ(v.PendingNodeItem, c.item) << c.name;
      }
    }
  }
}

TEST(TreeEditor, NewConfigurationShowsNoMenuUntilMaster) {
  Configuration cfg = newConfiguration();
  SessionState state;
  test::RecordingPrompter prompter;
  TreeEditor editor(cfg, state, prompter);
  // The view state is reset before the build, as for a freshly opened document.
  editor.resetViewState();
  editor.BuildInitialTree();
  EXPECT_EQ(dump(editor.tree()), "以太网\n子网Ⅰ\n");
  // rightClick reads the subnet's protocol when called, so switching to master enables the menu
  // without rebuilding the tree.
  EXPECT_FALSE(editor.rightClick(editor.tree().topLevel(1)));
  cfg.subnet(1).Protocol = words::ModbusMaster;
  EXPECT_TRUE(editor.rightClick(editor.tree().topLevel(1)));
  EXPECT_EQ(editor.view().AddNodeEnabled, 1);
}

TEST(TreeEditor, CommandsOutsideASubnetDoNothing) {
  Fixture f;
  const Configuration before = f.cfg;
  // With the fieldbus item selected, and then with no selection, each edit must do nothing and
  // prompt nothing, leaving the configuration equal to its copy.
  f.editor.select(f.editor.tree().topLevel(0));
  EXPECT_EQ(f.editor.AddNode(), kNoItem);
  EXPECT_EQ(f.editor.AppendCommand(3), kNoItem);
  EXPECT_FALSE(f.editor.DeleteNode());
  EXPECT_FALSE(f.editor.DeleteCommand());
  f.editor.CopyNode();
  EXPECT_EQ(f.editor.PasteNode(), kNoItem);
  f.editor.select(kNoItem);
  EXPECT_EQ(f.editor.AddNode(), kNoItem);
  EXPECT_FALSE(f.editor.DeleteNode());
  EXPECT_EQ(f.cfg, before);
  EXPECT_TRUE(f.prompter.all.empty());
}

TEST(TreeEditor, CopySourceAddressFromTheLabel) {
  // The number after "节点-" is read as atoi would read it: a leading blank is skipped, trailing
  // letters are ignored and no digits give 0. "--3" leaves "-3", read as -3.
  const std::pair<const char*, int> cases[] = {
      {"节点-5", 5}, {"节点-247", 247}, {"节点- 12x", 12}, {"节点-", 0}, {"节点-abc", 0}, {"节点--3", -3}};
  for (auto [label, address] : cases) {
    Fixture f;
    f.addNode();
    f.cfg.subnet(1).Nodes[0].Name = label;
    f.editor.RebuildTree();
    f.editor.select(f.node(1));
    f.editor.CopyNode();
    EXPECT_EQ(f.editor.view().CopySourceAddress, address) << label;
    // The copy counts as valid only for an address of 0 or more.
    EXPECT_EQ(f.editor.view().CopyValid, address >= 0) << label;
  }
}

}  // namespace
}  // namespace tarvex
