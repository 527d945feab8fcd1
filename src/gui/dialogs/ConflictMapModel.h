#pragma once

#include <QAbstractTableModel>

#include "mapping/ConflictMap.h"

namespace tarvex {

// One byte map of "冲突检测" (1024 rows × 17 columns) read straight from the
// core's counters; nothing is stored per cell.
class ConflictMapModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  ConflictMapModel(const ConflictMap& map, bool output, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  bool output() const { return output_; }
  // The bytes [first, last) changed colour: only their cells are announced.
  void bytesChanged(int first, int last);

 private:
  const ConflictMap& map_;
  bool output_;
};

QColor colourOf(MapColour colour);

}  // namespace tarvex
