/*
 * Keeps tree items in a map keyed by handle, each with a parent link and an ordered child list,
 * plus a separate list of top-level items. Handles come from a counter starting at 1 that clear
 * does not reset, so handles are never reused and 0 stays free for kNoItem. revision_ rises on
 * clear, append, remove and label changes. It does not rise on value, expansion or selection
 * changes.
 */
#include "ConfigTree.h"

#include <algorithm>

namespace tarvex {

namespace {
// Returned for unknown handles, so a failed lookup never inserts into items_.
const TreeItem kEmptyItem{};
}

void ConfigTree::clear() {
  items_.clear();
  roots_.clear();
  selected_ = kNoItem;
  ++revision_;
}

ItemId ConfigTree::append(ItemId parent, std::string label, int value) {
  if (parent != kNoItem && !contains(parent)) return kNoItem;
  const ItemId id = next_++;
  items_[id] = TreeItem{std::move(label), value, parent, {}, false};
  (parent == kNoItem ? roots_ : items_[parent].children).push_back(id);
  ++revision_;
  return id;
}

void ConfigTree::remove(ItemId id) {
  if (!contains(id)) return;
  // The child list is copied because each recursive remove erases the child from it.
  const std::vector<ItemId> kids = items_[id].children;
  for (ItemId child : kids) remove(child);
  const ItemId parent = items_[id].parent;
  auto& siblings = parent == kNoItem ? roots_ : items_[parent].children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
  items_.erase(id);
  // A removed item cannot stay selected.
  if (selected_ == id) selected_ = kNoItem;
  ++revision_;
}

const TreeItem& ConfigTree::item(ItemId id) const {
  auto it = items_.find(id);
  return it == items_.end() ? kEmptyItem : it->second;
}

const std::vector<ItemId>& ConfigTree::children(ItemId id) const {
  return id == kNoItem ? roots_ : item(id).children;
}

void ConfigTree::setLabel(ItemId id, std::string label) {
  if (!contains(id)) return;
  items_[id].label = std::move(label);
  ++revision_;
}

void ConfigTree::setValue(ItemId id, int value) {
  if (contains(id)) items_[id].value = value;
}

void ConfigTree::expand(ItemId id) {
  if (contains(id)) items_[id].expanded = true;
}

}  // namespace tarvex
