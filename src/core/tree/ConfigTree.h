#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace tarvex {

// Handle of a tree item; stays valid until the item is removed. Rebuilding the
// tree gives every item a new handle.
using ItemId = int;
inline constexpr ItemId kNoItem = 0;

struct TreeItem {
  std::string label;
  int value = 0;  // node or command number; 0 for top-level items
  ItemId parent = kNoItem;
  std::vector<ItemId> children;
  bool expanded = false;
};

// The items of the configuration tree, in display order, with the selection.
class ConfigTree {
 public:
  void clear();
  // Appends a child (or a top-level item when parent is kNoItem).
  ItemId append(ItemId parent, std::string label, int value);
  // Removes the item and everything below it.
  void remove(ItemId id);

  bool contains(ItemId id) const { return id != kNoItem && items_.count(id) != 0; }
  // Unknown handles read as an empty item.
  const TreeItem& item(ItemId id) const;
  const std::string& label(ItemId id) const { return item(id).label; }
  int value(ItemId id) const { return item(id).value; }
  ItemId parent(ItemId id) const { return item(id).parent; }
  // Children of an item; kNoItem gives the top-level items.
  const std::vector<ItemId>& children(ItemId id) const;
  ItemId topLevel(size_t index) const { return index < roots_.size() ? roots_[index] : kNoItem; }

  void setLabel(ItemId id, std::string label);
  void setValue(ItemId id, int value);
  void expand(ItemId id);
  bool expanded(ItemId id) const { return item(id).expanded; }

  ItemId selected() const { return selected_; }
  void setSelected(ItemId id) { selected_ = contains(id) ? id : kNoItem; }

  // Changes on every structural edit, so a view knows when to redraw.
  unsigned revision() const { return revision_; }

 private:
  std::unordered_map<ItemId, TreeItem> items_;
  std::vector<ItemId> roots_;
  ItemId next_ = 1;
  ItemId selected_ = kNoItem;
  unsigned revision_ = 0;
};

}  // namespace tarvex
