/*
 * Presents one area of a ConflictMap, input or output, as a table. Column 0 holds row headers and
 * the other cells map to byte addresses through conflict::byteAt. A byte cell carries only a
 * background colour and a textual description. bytesChanged turns a half-open byte range into at
 * most three rectangular dataChanged signals.
 */
#include "ConflictMapModel.h"

#include <QBrush>
#include <QColor>

#include "mapping/ConflictViewTexts.h"

namespace tarvex {

QColor colourOf(MapColour colour) {
  const Rgb c = rgbOf(colour);
  return QColor(c.r, c.g, c.b);
}

ConflictMapModel::ConflictMapModel(const ConflictMap& map, bool output, QObject* parent)
    : QAbstractTableModel(parent), map_(map), output_(output) {}

int ConflictMapModel::rowCount(const QModelIndex& parent) const {
  // A flat table: any valid parent has no children.
  return parent.isValid() ? 0 : conflict::kMapRows;
}

int ConflictMapModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : conflict::kMapColumns;
}

Qt::ItemFlags ConflictMapModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant ConflictMapModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (index.column() == 0) {
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
      return QString::fromStdString(conflict::rowHeader(output_, index.row()));
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
  }
  const int a = conflict::byteAt(index.row(), index.column());
  // A negative address marks a cell with no byte behind it, so it returns no data in any role.
  if (a < 0) return {};
  switch (role) {
    case Qt::BackgroundRole: {
      const MapColour c = output_ ? map_.outputColour(a) : map_.inputColour(a);
      if (c == MapColour::Unused) return {};  // the view's normal background
      return QBrush(colourOf(c));
    }
    // The reader names a cell by what it shows: address and use, not colour.
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
      return QString::fromStdString(conflict::describeByte(map_, output_, a));
    default:
      return {};
  }
}

void ConflictMapModel::bytesChanged(int first, int last) {
  // An empty or inverted range announces nothing.
  if (first >= last) return;
  // A partly covered first and last row, and the whole rows between them as
  // one block, so no cell outside [first, last) is announced.
  auto announce = [this](int row0, int col0, int row1, int col1) {
    emit dataChanged(index(row0, col0), index(row1, col1), {Qt::BackgroundRole});
  };
  // Columns 1 to 16 hold the 16 bytes of a row. For example, first = 20 and last = 60 give row 1
  // columns 5 to 16, row 3 columns 1 to 12, and row 2 whole: exactly bytes 20 to 59.
  const int firstRow = first / 16, lastRow = (last - 1) / 16;
  if (firstRow == lastRow) {
    announce(firstRow, first % 16 + 1, firstRow, (last - 1) % 16 + 1);
    return;
  }
  int fullFrom = firstRow, fullTo = lastRow;
  if (first % 16 != 0) {
    announce(firstRow, first % 16 + 1, firstRow, 16);
    ++fullFrom;
  }
  // When last falls on a row boundary, the last row is complete and stays in the whole-row block.
  if (last % 16 != 0) {
    announce(lastRow, 1, lastRow, (last - 1) % 16 + 1);
    --fullTo;
  }
  if (fullFrom <= fullTo) announce(fullFrom, 1, fullTo, 16);
}

}  // namespace tarvex
