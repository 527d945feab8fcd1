// What happens when the user commits a value on a property page.

#include "config/OptionWords.h"
#include "mapping/MemoryMap.h"
#include "pages/CommandRules.h"
#include "pages/PageTexts.h"
#include "pages/PropertyPage.h"
#include "pages/RowCheck.h"
#include "pages/TextRules.h"
#include "text/Numbers.h"
#include "tree/TreeEditor.h"
#include "tree/TreeShape.h"

namespace tarvex {
namespace {

// Tree items of a subnet (a subnet has one item in every tree shape).
ItemId subnetItem(const ConfigTree& tree, int subnet) {
  // Returns kNoItem when no top-level item's label names the subnet.
  for (ItemId top : tree.children(kNoItem))
    if (subnetOfLabel(tree.label(top)) == subnet) return top;
  return kNoItem;
}

// Finds a node by the number stored as the item's value rather than by its label, so the lookup
// still works after the label has been renamed.
ItemId nodeItem(const ConfigTree& tree, int subnet, int node) {
  for (ItemId n : tree.children(subnetItem(tree, subnet)))
    if (tree.value(n) == node) return n;
  return kNoItem;
}

// Handles one commit of one row. run() checks and stores the text, then applies whatever follow-up
// that row needs. result_ collects what changed, so the caller knows whether to redraw the page or
// the tree and whether to mark the configuration as changed.
class Commit {
 public:
  Commit(Configuration& cfg, Prompter& prompter, TreeEditor* tree, const PageTarget& target, const Row& row)
      : cfg_(cfg), prompter_(prompter), tree_(tree), target_(target), row_(row) {
    // Starts from the row's old text, so a refused or ignored commit leaves the cell showing what
    // it showed before.
    result_.cellText = row.value;
  }

  CommitResult run(const std::string& text, bool stillSelected) {
    std::string* field = fieldText(cfg_, row_.field);
    // Rows with no backing text field, or of a kind other than Text or Choice, are ignored.
    if (!field || (row_.kind != RowKind::Text && row_.kind != RowKind::Choice)) return result_;
    const std::optional<std::string> accepted = acceptedText(cfg_, row_, text);
    if (!accepted) return result_;  // refused: the record keeps its value
    const std::string_view name = row_.field.name;

    if (row_.kind == RowKind::Choice) {
      // Any choice may change which rows the page shows, so the layout flag is set first. The
      // protocol question clears it again if the user cancels.
      result_.pageLayoutChanged = true;
      if (name == "Protocol") return changeProtocol(*field, *accepted);
      store(*field, *accepted);
      // The debug interface always takes the other interface: choosing RS485 stores RS232, and any
      // value other than RS232 stores RS232.
      if (name == "CommInterface") store(cfg_.subnet(target_.subnet).DebugInterface, otherInterface(*accepted));
      // Changing the transmission mode rewrites every command's check type: RTU forces CRC and
      // ASCII forces LRC.
      if (name == "MasterTransmission") refreshCheckTypes();
      return finish(*field);
    }
    switch (row_.rule) {
      case TextRule::NodeAddress: return nodeAddress(*field, *accepted);
      case TextRule::StartAddress:
        store(*field, *accepted);
        // The PLC-address offer is made only while the row is still selected.
        if (stillSelected) offerPlcConversion(*field);
        return finish(*field);
      case TextRule::DataCount: {
        store(*field, *accepted);
        ModbusCommand& c = command();
        // The byte count follows the new data count whenever byteLength can derive one for the
        // function code.
        if (std::optional<long long> bytes = byteLength(c.FunctionCode, c.DataCount))
          store(c.ByteCount, decimalText(*bytes));
        return finish(*field);
      }
      default: store(*field, *accepted); return finish(*field);
    }
  }

 private:
  // Only a real change sets configChanged, so committing the same text again reports Unchanged.
  void store(std::string& field, const std::string& value) {
    if (field == value) return;
    field = value;
    result_.configChanged = true;
  }

  CommitResult finish(const std::string& field) {
    result_.outcome = result_.configChanged ? CommitOutcome::Stored : CommitOutcome::Unchanged;
    // A stored "-1" is shown as an empty cell.
    result_.cellText = field == "-1" ? std::string() : field;
    return result_;
  }

  static std::string otherInterface(const std::string& comm) { return comm == "RS232" ? "RS485" : "RS232"; }

  ModbusCommand& command() {
    // target_.command is 1-based, and the target must point at an existing command.
    return cfg_.subnet(target_.subnet).Commands[static_cast<size_t>(target_.command - 1)];
  }

  void refreshCheckTypes() {
    CONFIG& s = cfg_.subnet(target_.subnet);
    for (int m = 1; m <= s.CommandCount; ++m) {
      ModbusCommand& c = s.Commands[static_cast<size_t>(m - 1)];
      store(c.CheckType, checkTypeFor(s, c.CheckType));
    }
  }

  CommitResult changeProtocol(std::string& field, const std::string& chosen) {
    if (field == chosen) return finish(field);
    const bool leavingMaster = field == words::ModbusMaster;
    // The protocol changes only after the user agrees. Leaving the master protocol also clears the
    // subnet's nodes and commands and removes their tree items.
    if (!prompter_.askOkCancel(leavingMaster ? pagetext::LeaveMasterQuestion : pagetext::ChangeModeQuestion)) {
      result_.outcome = CommitOutcome::Cancelled;
      result_.pageLayoutChanged = false;
      return result_;
    }
    store(field, chosen);
    if (leavingMaster) {
      CONFIG& s = cfg_.subnet(target_.subnet);
      s.NodeCount = 0;
      s.CommandCount = 0;
      s.Nodes.fill(NodeEntry{});
      s.Commands.fill(ModbusCommand{});
    }
    if (tree_) {
      ConfigTree& tree = tree_->tree();
      if (leavingMaster)
        for (ItemId child : std::vector<ItemId>(tree.children(subnetItem(tree, target_.subnet)))) tree.remove(child);
      // The structure commands depend on the protocol.
      tree_->select(tree.selected());
    }
    // treeChanged is set even when there is no tree editor.
    result_.treeChanged = true;
    return finish(field);
  }

  CommitResult nodeAddress(std::string& field, const std::string& address) {
    // A duplicate address is refused before anything is stored, and the cell keeps its old text.
    if (duplicateNodeAddress(cfg_, target_.subnet, target_.node, atoiText(address))) {
      prompter_.message(pagetext::DuplicateNodeAddress);
      return result_;
    }
    store(field, address);
    CONFIG& s = cfg_.subnet(target_.subnet);
    const std::string name = std::string(pagetext::NodeNamePrefix) + address;
    // The node's name follows its address, and every command that targets this node gets the new
    // slave address.
    store(s.Nodes[static_cast<size_t>(target_.node - 1)].Name, name);
    for (int m = 1; m <= s.CommandCount; ++m) {
      ModbusCommand& c = s.Commands[static_cast<size_t>(m - 1)];
      if (c.NodeNumber == target_.node) store(c.SlaveAddress, address);
    }
    if (tree_) {
      ConfigTree& tree = tree_->tree();
      const ItemId item = nodeItem(tree, target_.subnet, target_.node);
      // The tree label is rewritten only when it differs, so treeChanged reflects a visible
      // change.
      if (tree.contains(item) && tree.label(item) != name) {
        tree.setLabel(item, name);
        result_.treeChanged = true;
      }
    }
    return finish(field);
  }

  void offerPlcConversion(std::string& field) {
    const std::optional<long long> converted = plcToProtocolAddress(command().FunctionCode, atoiText(field));
    if (!converted || !prompter_.askOkCancel(pagetext::PlcAddressQuestion)) return;
    // Example: 40010 with function code 3 becomes 9 once the user agrees; otherwise the typed
    // value stays.
    if (*converted >= 0 && *converted <= 65535) store(field, decimalText(*converted));
  }

  Configuration& cfg_;
  Prompter& prompter_;
  TreeEditor* tree_;
  PageTarget target_;
  Row row_;
  CommitResult result_;
};

}  // namespace

CommitResult PropertyPages::commit(const PageTarget& target, size_t row, const std::string& text,
                                   bool stillSelected) {
  // The page is rebuilt from the current configuration, so the row index refers to its present
  // layout. An index past the end returns a default result.
  const Page page = buildPage(cfg_, target);
  if (row >= page.rows.size()) return {};
  CommitResult result = Commit(cfg_, prompter_, tree_, target, page.rows[row]).run(text, stillSelected);
  // Only a real change marks the session's configuration as changed.
  if (result.configChanged) state_.ConfigChanged = true;
  return result;
}

}  // namespace tarvex
