/*
 * Builds the configuration tree from the records and works out, from the selection, which
 * structure commands are on. Items are classified by label: an item whose label names a subnet is
 * a subnet, its children are nodes and its grandchildren are commands. Any other top-level item is
 * a fieldbus. Nodes and commands are only built under subnets whose protocol is Modbus master, and
 * each item stores the 1-based record index as its value. select and rightClick refresh the four
 * availability flags that enabled() reads, while copy and paste availability is worked out on
 * every call.
 */
#include "TreeEditor.h"

#include "TreeShape.h"
#include "config/OptionWords.h"
#include "text/Gbk.h"

namespace tarvex {

// Leaves PendingNodeItem and CurrentNodeNumber as they are; only the flags and the copy state
// reset.
void TreeEditor::resetViewState() {
  view_.AddNodeEnabled = view_.DeleteNodeEnabled = view_.AddCommandEnabled = view_.DeleteCommandEnabled = 0;
  view_.CopyValid = false;
  view_.CopySourceAddress = -1;
  view_.CopySourceSubnet = -1;
}

void TreeEditor::BuildInitialTree() {
  tree_.clear();
  view_.PendingNodeItem = kNoItem;
  // Top-level items carry value 0, which matches no node number.
  for (const std::string& label : topLevelLabels(cfg_)) tree_.append(kNoItem, label, 0);
}

void TreeEditor::RebuildTree() {
  BuildInitialTree();
  // The top-level list is copied, so the loop holds no reference into the tree while it appends
  // under each item.
  for (ItemId top : std::vector<ItemId>(tree_.children(kNoItem))) {
    const int subnet = subnetOfLabel(tree_.label(top));
    // Non-subnet top-level items, such as a fieldbus, get no children.
    if (subnet == 0) continue;
    const CONFIG& s = cfg_.subnet(subnet);
    if (s.Protocol != words::ModbusMaster) continue;
    // Node item values are 1-based record positions, which commands' NodeNumber is matched against
    // below.
    for (int n = 1; n <= s.NodeCount; ++n) tree_.append(top, s.Nodes[static_cast<size_t>(n - 1)].Name, n);
    for (int m = 1; m <= s.CommandCount; ++m) {
      const ModbusCommand& c = s.Commands[static_cast<size_t>(m - 1)];
      const std::string_view label = commandLabel(c.FunctionCode);
      // A command without a tree label gets no item, but m still counts it: if the record at
      // position 2 is skipped, the next command item still gets value 3.
      if (label.empty()) continue;
      // Only the first node with a matching number receives the command; a command whose node is
      // missing gets no item.
      for (ItemId node : tree_.children(top))
        if (tree_.value(node) == c.NodeNumber) {
          tree_.append(node, std::string(label), m);
          break;
        }
    }
  }
  // Selecting also recomputes the availability flags for the new tree.
  select(tree_.topLevel(0));
}

int TreeEditor::subnetOf(ItemId id) const {
  // Looks at the item, then its parent, then its grandparent, and the first subnet label wins: a
  // command item is resolved at depth 2 through node and subnet.
  for (int depth = 0; depth < 3 && tree_.contains(id); ++depth, id = tree_.parent(id))
    if (int s = subnetOfLabel(tree_.label(id))) return s;
  return 0;
}

ItemKind TreeEditor::kindOf(ItemId id) const {
  if (!tree_.contains(id)) return ItemKind::None;
  // Checked before the parent test, so a top-level subnet is a Subnet, not a Fieldbus.
  if (subnetOfLabel(tree_.label(id))) return ItemKind::Subnet;
  const ItemId parent = tree_.parent(id);
  if (parent == kNoItem) return ItemKind::Fieldbus;
  if (subnetOfLabel(tree_.label(parent))) return ItemKind::Node;
  if (subnetOfLabel(tree_.label(tree_.parent(parent)))) return ItemKind::Command;
  return ItemKind::None;
}

void TreeEditor::setAvailability(ItemId id) {
  TreeViewState& v = view_;
  // Cleared first, so a selection outside a Modbus master subnet leaves all four off.
  v.AddNodeEnabled = v.DeleteNodeEnabled = v.AddCommandEnabled = v.DeleteCommandEnabled = 0;
  const int subnet = subnetOf(id);
  if (subnet == 0 || cfg_.subnet(subnet).Protocol != words::ModbusMaster) return;
  switch (kindOf(id)) {
    // A subnet allows only adding a node; a node allows adding a sibling node, deleting itself and
    // adding a command; a command allows only its own deletion.
    case ItemKind::Subnet: v.AddNodeEnabled = 1; break;
    case ItemKind::Node: v.AddNodeEnabled = v.DeleteNodeEnabled = v.AddCommandEnabled = 1; break;
    case ItemKind::Command: v.DeleteCommandEnabled = 1; break;
    default: break;
  }
}

void TreeEditor::select(ItemId id) {
  tree_.setSelected(id);
  // Reads back tree_.selected() rather than id, so the flags follow whatever selection the tree
  // accepted.
  setAvailability(tree_.selected());
}

bool TreeEditor::rightClick(ItemId id) {
  // An unknown item changes neither the selection nor the pending item.
  if (!tree_.contains(id)) return false;
  select(id);
  // Remembered even when the pop-up is refused, so the pending item can outlive the menu.
  view_.PendingNodeItem = id;
  const int subnet = subnetOf(id);
  return subnet != 0 && cfg_.subnet(subnet).Protocol == words::ModbusMaster;
}

bool TreeEditor::copyNodeEnabled() const {
  // The lead byte of "节" in the file's encoding starts the label.
  const std::string gbk = utf8ToGbk(tree_.label(tree_.selected()));
  // An empty converted label gives false.
  return !gbk.empty() && static_cast<unsigned char>(gbk[0]) == 0xBD;
}

bool TreeEditor::pasteNodeEnabled() const {
  const ItemId sel = tree_.selected();
  // Only an item whose parent is a subnet, a node, can receive a paste; the protocol is not
  // checked here.
  return view_.CopyValid && tree_.contains(sel) && subnetOfLabel(tree_.label(tree_.parent(sel))) != 0;
}

bool TreeEditor::enabled(int id) const {
  switch (id) {
    // Menu and toolbar ids share the flags with their pop-up twins; unknown ids are always off.
    case cmd::AddNode: case cmd::PopupAddNode: return view_.AddNodeEnabled != 0;
    case cmd::DeleteNode: case cmd::PopupDeleteNode: return view_.DeleteNodeEnabled != 0;
    case cmd::AddCommand: case cmd::PopupAddCommand: return view_.AddCommandEnabled != 0;
    case cmd::DeleteCommand: case cmd::PopupDeleteCommand: return view_.DeleteCommandEnabled != 0;
    case cmd::CopyNode: return copyNodeEnabled();
    case cmd::PasteNode: return pasteNodeEnabled();
    default: return false;
  }
}

}  // namespace tarvex
