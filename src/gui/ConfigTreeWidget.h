#pragma once

#include <QTreeWidget>
#include <unordered_map>

#include "tree/TreeEditor.h"

namespace tarvex {

// Draws the core's configuration tree and reports what the user picks.
class ConfigTreeWidget : public QTreeWidget {
  Q_OBJECT
 public:
  explicit ConfigTreeWidget(TreeEditor& editor, QWidget* parent = nullptr);

  // Redraws what changed in the core tree and shows its selection.
  void refresh();
  QTreeWidgetItem* itemFor(ItemId id) const;
  ItemId idOf(const QTreeWidgetItem* item) const;

 signals:
  // The user moved the selection (mouse or keyboard).
  void itemSelected(ItemId id);
  // Right button or the context-menu key on an item.
  void popupRequested(ItemId id, const QPoint& globalPos);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void rebuild();

  TreeEditor& editor_;
  unsigned drawnRevision_ = ~0u;
  std::unordered_map<ItemId, QTreeWidgetItem*> items_;
  bool drawing_ = false;
};

}  // namespace tarvex
