#pragma once

#include "ConfigTree.h"
#include "config/Configuration.h"
#include "config/SessionState.h"
#include "prompt/Prompter.h"

namespace tarvex {

// Menu and toolbar command ids of the structure commands.
namespace cmd {
inline constexpr int AddNode = 32771, DeleteNode = 32772, AddCommand = 32773, DeleteCommand = 32774;
inline constexpr int PopupAddNode = 32781, PopupDeleteNode = 32782, PopupAddCommand = 32783,
                     PopupDeleteCommand = 32784;
inline constexpr int CopyNode = 32790, PasteNode = 32791;
}  // namespace cmd

// Selection state of the tree kept by the view.
struct TreeViewState {
  int AddNodeEnabled = 0;
  int DeleteNodeEnabled = 0;
  int AddCommandEnabled = 0;
  int DeleteCommandEnabled = 0;
  ItemId PendingNodeItem = kNoItem;
  int CurrentNodeNumber = 0;
  int CopySourceAddress = -1;
  int CopySourceSubnet = -1;
  bool CopyValid = false;
};

// What a tree item stands for (decides the property page).
enum class ItemKind { None, Fieldbus, Subnet, Node, Command };

inline constexpr const char* kTooManyNodes = "节点数超限!";
inline constexpr const char* kTooManyCommands = "命令数超限!";

// The configuration tree with its structure commands. Works on the view's
// records; the GUI draws tree() and asks enabled() for its menus.
class TreeEditor {
 public:
  TreeEditor(Configuration& cfg, SessionState& state, Prompter& prompter)
      : cfg_(cfg), state_(state), prompter_(prompter) {}

  const ConfigTree& tree() const { return tree_; }
  ConfigTree& tree() { return tree_; }
  const TreeViewState& view() const { return view_; }
  TreeViewState& view() { return view_; }

  // Initial update of the view: availability values and copy state cleared.
  void resetViewState();
  // Top-level items only (new configuration).
  void BuildInitialTree();
  // Whole tree from the records; selects the first top-level item.
  void RebuildTree();

  // Subnet (1..4) an item belongs to by its own, parent's or grandparent's
  // label; 0 for none.
  int subnetOf(ItemId id) const;
  ItemKind kindOf(ItemId id) const;

  // Selection by keyboard or left button: sets the four availability values.
  void select(ItemId id);
  // Right button: selects the item, remembers it as PendingNodeItem and sets
  // the availability values; true when the pop-up menu is shown.
  bool rightClick(ItemId id);
  // Whether a menu, toolbar or pop-up command is available for the selection.
  bool enabled(int commandId) const;
  bool copyNodeEnabled() const;
  bool pasteNodeEnabled() const;

  // New node under the selected subnet (or the subnet of the selected node).
  // Returns its item, or kNoItem when nothing was added.
  ItemId AddNode();
  // "选择命令": a double click on list entry `index` (0..13). False when the
  // dialog stays open (an unsupported entry); otherwise the command is added
  // under the pending or selected node where the limits allow.
  bool pickCommand(size_t index);
  // Adds a command with a supported function code (1..6, 15, 16); returns its
  // item or kNoItem.
  ItemId AppendCommand(int functionCode);
  // Selected node with its commands; rebuilds the tree. False when nothing
  // was deleted.
  bool DeleteNode();
  // Selected command; patches the tree. False when nothing was deleted.
  bool DeleteCommand();
  void CopyNode();
  // New node with copies of the copied node's commands; returns the new node
  // item or kNoItem.
  ItemId PasteNode();

 private:
  void setAvailability(ItemId id);

  Configuration& cfg_;
  SessionState& state_;
  Prompter& prompter_;
  ConfigTree tree_;
  TreeViewState view_;
};

}  // namespace tarvex
