/*
 * Mirrors the core ConfigTree as QTreeWidgetItems, storing each item's ItemId under a user role
 * and keeping an id-to-item map. refresh rebuilds every item only when the tree's revision differs
 * from the one last drawn. Otherwise it just updates labels and expansion, then makes the core
 * selection current. The drawing_ flag suppresses itemSelected while refresh moves the current
 * item, so only the user's own moves reach the core.
 */
#include "ConfigTreeWidget.h"

#include <QContextMenuEvent>
#include <QSet>

namespace tarvex {

namespace {
constexpr int kIdRole = Qt::UserRole + 1;
}

ConfigTreeWidget::ConfigTreeWidget(TreeEditor& editor, QWidget* parent) : QTreeWidget(parent), editor_(editor) {
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAccessibleName("配置树");
  QFont f = font();
  f.setPointSizeF(11.5);
  setFont(f);
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (drawing_ || current == nullptr) return;
    emit itemSelected(idOf(current));
  });
}

ItemId ConfigTreeWidget::idOf(const QTreeWidgetItem* item) const {
  return item ? item->data(0, kIdRole).toInt() : kNoItem;
}

QTreeWidgetItem* ConfigTreeWidget::itemFor(ItemId id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

void ConfigTreeWidget::rebuild() {
  // Items the user opened stay open while their handles live.
  QSet<ItemId> open;
  for (const auto& [id, item] : items_)
    if (item->isExpanded()) open.insert(id);
  // items_ holds pointers that clear() deletes, so the map must be emptied along with it.
  clear();
  items_.clear();
  const ConfigTree& tree = editor_.tree();
  auto add = [&](auto&& self, ItemId id, QTreeWidgetItem* parent) -> void {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, QString::fromStdString(tree.label(id)));
    item->setData(0, kIdRole, id);
    items_[id] = item;
    for (ItemId child : tree.children(id)) self(self, child, item);
    // An item opens if the core marks it expanded or if it was open before the rebuild. Nothing
    // here closes one.
    if (tree.expanded(id) || open.contains(id)) item->setExpanded(true);
  };
  for (ItemId top : tree.children(kNoItem)) add(add, top, nullptr);
  // Remembering the revision lets later refreshes skip the rebuild until the revision changes.
  drawnRevision_ = tree.revision();
}

void ConfigTreeWidget::refresh() {
  drawing_ = true;
  const ConfigTree& tree = editor_.tree();
  if (tree.revision() != drawnRevision_) rebuild();
  for (const auto& [id, item] : items_) {
    if (tree.expanded(id) && !item->isExpanded()) item->setExpanded(true);
    const QString label = QString::fromStdString(tree.label(id));
    if (item->text(0) != label) item->setText(0, label);
  }
  QTreeWidgetItem* sel = itemFor(tree.selected());
  setCurrentItem(sel);
  if (sel) scrollToItem(sel);
  drawing_ = false;
}

void ConfigTreeWidget::contextMenuEvent(QContextMenuEvent* event) {
  // The mouse picks the item under the pointer. The keyboard uses the current item and anchors the
  // menu at that item's bottom-left corner.
  QTreeWidgetItem* item = event->reason() == QContextMenuEvent::Mouse ? itemAt(event->pos()) : currentItem();
  if (!item) return;
  QPoint pos = event->globalPos();
  if (event->reason() != QContextMenuEvent::Mouse)
    pos = viewport()->mapToGlobal(visualItemRect(item).bottomLeft());
  emit popupRequested(idOf(item), pos);
}

}  // namespace tarvex
