// AddNode, AppendCommand, DeleteNode, DeleteCommand, CopyNode, PasteNode.
#include "TreeEditor.h"
#include "TreeShape.h"
#include "config/OptionWords.h"
#include "text/Gbk.h"
#include "text/Numbers.h"

namespace tarvex {

// Works when the selection, or failing that its parent, is a subnet item. The new node goes under
// the subnet with number NodeCount and a cleared entry. Gives kNoItem with no selection, on other
// items, or with a message when the subnet already holds kMaxNodes.
ItemId TreeEditor::AddNode() {
  const ItemId sel = tree_.selected();
  if (!tree_.contains(sel)) return kNoItem;
  ItemId subnetItem = sel;
  int subnet = subnetOfLabel(tree_.label(sel));
  if (subnet == 0) {
    subnetItem = tree_.parent(sel);
    subnet = subnetOfLabel(tree_.label(subnetItem));
  }
  if (subnet == 0) return kNoItem;
  CONFIG& s = cfg_.subnet(subnet);
  if (s.NodeCount == kMaxNodes) {
    prompter_.message(kTooManyNodes);
    return kNoItem;
  }
  ++s.NodeCount;
  s.Nodes[static_cast<size_t>(s.NodeCount - 1)] = NodeEntry{};
  const ItemId node = tree_.append(subnetItem, words::NewNode, s.NodeCount);
  tree_.expand(sel);
  state_.ConfigChanged = true;
  return node;
}

// index counts into kFunctionCodes; only polled entries can be appended.
bool TreeEditor::pickCommand(size_t index) {
  if (index >= kFunctionCodes.size() || !kFunctionCodes[index].polled()) return false;
  AppendCommand(kFunctionCodes[index].code);
  return true;
}

ItemId TreeEditor::AppendCommand(int functionCode) {
  const FunctionCode* picked = findFunctionCode(functionCode);
  if (!picked || !picked->polled()) return kNoItem;
  state_.ConfigChanged = true;

  // A handle from before a rebuild no longer names an item.
  ItemId node = tree_.contains(view_.PendingNodeItem) ? view_.PendingNodeItem : tree_.selected();
  // The pending handle is used once and cleared whether or not the append succeeds.
  view_.PendingNodeItem = kNoItem;
  const int subnet = subnetOfLabel(tree_.label(tree_.parent(node)));
  if (!tree_.contains(node) || subnet == 0) return kNoItem;
  CONFIG& s = cfg_.subnet(subnet);
  const int nodeNumber = tree_.value(node);
  // A node's tree value is its 1-based number, which indexes Nodes[n - 1] for the slave address
  // below.
  if (nodeNumber < 1 || nodeNumber > s.NodeCount) return kNoItem;
  if (s.CommandCount == kMaxCommands) {
    prompter_.message(kTooManyCommands);
    return kNoItem;
  }
  ++s.CommandCount;
  ModbusCommand& c = s.Commands[static_cast<size_t>(s.CommandCount - 1)];
  c = ModbusCommand{};
  c.NodeNumber = nodeNumber;
  view_.CurrentNodeNumber = nodeNumber;
  c.SlaveAddress = s.Nodes[static_cast<size_t>(nodeNumber - 1)].Address;
  c.WordMapping = cfg_.usesWordMapping() ? words::WordFull : words::SwapNone;
  c.ScanMode = words::ScanFast;
  c.FunctionCode = decimalText(functionCode);
  // Single-item function codes get a data count of 1.
  if (picked->single) c.DataCount = "1";
  // A command's tree value is its 1-based position in Commands.
  const ItemId item = tree_.append(node, std::string(commandLabel(c.FunctionCode)), s.CommandCount);
  tree_.expand(node);
  return item;
}

bool TreeEditor::DeleteNode() {
  const ItemId sel = tree_.selected();
  const int subnet = subnetOfLabel(tree_.label(tree_.parent(sel)));
  if (!tree_.contains(sel) || subnet == 0) return false;
  CONFIG& s = cfg_.subnet(subnet);
  const int n = tree_.value(sel);
  if (n < 1 || n > s.NodeCount) return false;
  view_.CurrentNodeNumber = n;

  // Compacts Commands in place: commands of node n are dropped and higher node numbers shift down
  // by one. Deleting node 2 of 3 turns node 3's commands into node 2's; the freed tail slots are
  // then reset.
  int kept = 0;
  for (int i = 0; i < s.CommandCount; ++i) {
    ModbusCommand c = s.Commands[static_cast<size_t>(i)];
    if (c.NodeNumber == n) continue;
    if (c.NodeNumber > n) --c.NodeNumber;
    s.Commands[static_cast<size_t>(kept++)] = std::move(c);
  }
  for (int i = kept; i < s.CommandCount; ++i) s.Commands[static_cast<size_t>(i)] = ModbusCommand{};
  s.CommandCount = kept;
  // Nodes after n move down one slot and the last slot is cleared.
  for (int i = n; i < s.NodeCount; ++i) s.Nodes[static_cast<size_t>(i - 1)] = s.Nodes[static_cast<size_t>(i)];
  s.Nodes[static_cast<size_t>(s.NodeCount - 1)] = NodeEntry{};
  --s.NodeCount;

  state_.ConfigChanged = true;
  // The rebuild gives every item a new handle; the second top-level item is then expanded.
  RebuildTree();
  tree_.expand(tree_.topLevel(1));
  view_.DeleteNodeEnabled = 0;
  return true;
}

bool TreeEditor::DeleteCommand() {
  const ItemId sel = tree_.selected();
  const ItemId nodeItem = tree_.parent(sel);
  const ItemId subnetItem = tree_.parent(nodeItem);
  const int subnet = subnetOfLabel(tree_.label(subnetItem));
  if (!tree_.contains(sel) || nodeItem == kNoItem || subnet == 0) return false;
  CONFIG& s = cfg_.subnet(subnet);
  const int m = tree_.value(sel);
  if (m < 1 || m > s.CommandCount) return false;

  // Command numbers are positions, so commands after m shift down. Every tree value above m under
  // this subnet is decremented to match.
  for (int i = m; i < s.CommandCount; ++i) s.Commands[static_cast<size_t>(i - 1)] = s.Commands[static_cast<size_t>(i)];
  s.Commands[static_cast<size_t>(s.CommandCount - 1)] = ModbusCommand{};
  --s.CommandCount;

  tree_.remove(sel);
  for (ItemId node : tree_.children(subnetItem))
    for (ItemId command : tree_.children(node))
      if (tree_.value(command) > m) tree_.setValue(command, tree_.value(command) - 1);
  state_.ConfigChanged = true;
  // The selection moves to the deleted command's node.
  select(nodeItem);
  return true;
}

void TreeEditor::CopyNode() {
  if (!copyNodeEnabled()) return;
  const ItemId sel = tree_.selected();
  view_.CopySourceSubnet = subnetOf(sel);
  if (view_.CopySourceSubnet == 0) view_.CopySourceSubnet = -1;
  // Only a node item, whose parent is a subnet, yields a source address; any other item sets -1,
  // which makes the copy invalid.
  if (subnetOfLabel(tree_.label(tree_.parent(sel))) != 0) {
    // The text after "节点-" (five bytes in the file's encoding).
    const std::string gbk = utf8ToGbk(tree_.label(sel));
    // A label whose encoded bytes are the five-byte prefix followed by "12" gives address 12; a
    // non-number reads as 0.
    view_.CopySourceAddress = gbk.size() > 5 ? atoiText(std::string_view(gbk).substr(5)) : 0;
  } else {
    view_.CopySourceAddress = -1;
  }
  view_.CopyValid = view_.CopySourceAddress >= 0 && view_.CopySourceSubnet >= 0;
}

// AddNode creates the new node, then the loop copies each source command whose SlaveAddress text
// equals the copied address. The copy is renumbered to the new node and given that node's slave
// address.
ItemId TreeEditor::PasteNode() {
  if (!pasteNodeEnabled()) return kNoItem;
  const ItemId newNode = AddNode();
  if (newNode == kNoItem) return kNoItem;
  const int targetSubnet = subnetOf(newNode);
  CONFIG& target = cfg_.subnet(targetSubnet);
  const int nodeNumber = tree_.value(newNode);
  const CONFIG& source = cfg_.subnet(view_.CopySourceSubnet);
  const std::string address = decimalText(view_.CopySourceAddress);
  // Read once, so commands appended during the loop to the same subnet are not copied again.
  const int sourceCount = source.CommandCount;
  for (int i = 0; i < sourceCount; ++i) {
    const ModbusCommand& from = source.Commands[static_cast<size_t>(i)];
    if (from.SlaveAddress != address) continue;
    if (target.CommandCount == kMaxCommands) {
      prompter_.message(kTooManyCommands);
      break;
    }
    ++target.CommandCount;
    ModbusCommand& c = target.Commands[static_cast<size_t>(target.CommandCount - 1)];
    const ModbusCommand copy = from;  // `from` may live in the same array
    c = ModbusCommand{};
    c.NodeNumber = nodeNumber;
    view_.CurrentNodeNumber = nodeNumber;
    c.SlaveAddress = target.Nodes[static_cast<size_t>(nodeNumber - 1)].Address;
    c.FunctionCode = copy.FunctionCode;
    c.StartAddress = copy.StartAddress;
    c.DataCount = copy.DataCount;
    c.MapAddress = copy.MapAddress;
    c.BitOffset = copy.BitOffset;
    c.ByteCount = copy.ByteCount;
    c.WordMapping = copy.WordMapping;
    c.ScanMode = copy.ScanMode;
    const std::string_view label = commandLabel(c.FunctionCode);
    // A command without a function-code label is stored but gets no tree item.
    if (!label.empty()) tree_.append(newNode, std::string(label), target.CommandCount);
    tree_.expand(newNode);
  }
  return newNode;
}

}  // namespace tarvex
