/*
 * Turns a tree item into the page it opens, then builds that page's rows from the configuration.
 * pageTarget reads the subnet from the editor, and the node and command numbers from the tree item
 * values. buildPage first checks the target against the gateway's bus page and the subnet's node
 * and command counts. A target that fails that check gives a page with no rows.
 * PropertyPages::show writes a command's copied values into the record before building, so the
 * page shows them current.
 */
#include "PropertyPage.h"

#include "pages/CommandRules.h"
#include "pages/PageRows.h"
#include "tree/TreeEditor.h"

namespace tarvex {

PageTarget pageTarget(const TreeEditor& editor, ItemId item) {
  const ConfigTree& tree = editor.tree();
  switch (editor.kindOf(item)) {
    case ItemKind::Fieldbus: return {PageKind::Fieldbus, 0, 0, 0};
    case ItemKind::Subnet: return {PageKind::Subnet, editor.subnetOf(item), 0, 0};
    case ItemKind::Node: return {PageKind::Node, editor.subnetOf(item), tree.value(item), 0};
    case ItemKind::Command:
      // The node number is the value of the command item's parent, and the command number is the
      // item's own value.
      return {PageKind::Command, editor.subnetOf(item), tree.value(tree.parent(item)), tree.value(item)};
    default: return {};
  }
}

namespace {

bool targetExists(const Configuration& cfg, const PageTarget& t) {
  if (t.kind == PageKind::Fieldbus) return cfg.kind().hasBusPage();
  // Every page except the fieldbus page needs a subnet within the used count; for example, with
  // two subnets used, subnet 3 gives false.
  if (t.subnet < 1 || t.subnet > cfg.usedSubnetCount()) return false;
  const CONFIG& s = cfg.subnet(t.subnet);
  switch (t.kind) {
    case PageKind::Subnet: return true;
    case PageKind::Node: return t.node >= 1 && t.node <= s.NodeCount;
    case PageKind::Command: return t.command >= 1 && t.command <= s.CommandCount;
    default: return false;
  }
}

}  // namespace

Page buildPage(const Configuration& cfg, const PageTarget& target) {
  Page page;
  page.kind = target.kind;
  page.target = target;
  if (!targetExists(cfg, target)) return page;
  switch (target.kind) {
    case PageKind::Fieldbus: page.rows = rows::fieldbusRows(cfg); break;
    case PageKind::Subnet: page.rows = rows::subnetRows(cfg, target.subnet); break;
    case PageKind::Node: page.rows = rows::nodeRows(cfg, target.subnet, target.node); break;
    case PageKind::Command: page.rows = rows::commandRows(cfg, target.subnet, target.command); break;
    default: break;
  }
  return page;
}

Page PropertyPages::show(const PageTarget& target) {
  if (target.kind == PageKind::Command && targetExists(cfg_, target)) {
    CONFIG& s = cfg_.subnet(target.subnet);
    ModbusCommand& c = s.Commands[static_cast<size_t>(target.command - 1)];
    // The SlaveAddress copy is refreshed only when NodeNumber names an existing node; otherwise
    // the stored copy stays as it is.
    if (c.NodeNumber >= 1 && c.NodeNumber <= s.NodeCount)
      c.SlaveAddress = s.Nodes[static_cast<size_t>(c.NodeNumber - 1)].Address;
    c.CheckType = checkTypeFor(s, c.CheckType);
  }
  return buildPage(cfg_, target);
}

}  // namespace tarvex
