/*
 * Adapts QTableWidget to row-and-column cell calls for the property pages. Writes create a cell
 * lazily through cell(). Reads of a cell that was never written return empty text or an invalid
 * colour, and create nothing.
 */
#include "CMSFlexGrid.h"

#include <QHeaderView>

namespace tarvex {

CMSFlexGrid::CMSFlexGrid(QWidget* parent) : QTableWidget(parent) {
  // No fixed rows or columns: captions live in column 0 like any cell.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setColumnCount(2);
  // Built-in editing is off; the in-place editor placed at cellRect does the editing.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(false);
  setAccessibleName("属性");
}

QTableWidgetItem* CMSFlexGrid::cell(int row, int col) {
  QTableWidgetItem* it = item(row, col);
  if (!it) {
    it = new QTableWidgetItem;
    // Lazily made cells are enabled and selectable but never editable.
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, col, it);
  }
  return it;
}

void CMSFlexGrid::Clear() {
  // Items are kept and only emptied, so the rows and columns survive.
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (QTableWidgetItem* it = item(r, c)) {
        it->setText(QString());
        // The background role is reset to no value, so GetCellBackColor then returns an invalid
        // colour.
        it->setData(Qt::BackgroundRole, QVariant());
      }
}

void CMSFlexGrid::SetTextMatrix(int row, int col, const QString& text) { cell(row, col)->setText(text); }

QString CMSFlexGrid::GetTextMatrix(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->text() : QString();
}

void CMSFlexGrid::SetCellBackColor(int row, int col, const QColor& color) { cell(row, col)->setBackground(color); }

QColor CMSFlexGrid::GetCellBackColor(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  const QVariant v = it ? it->data(Qt::BackgroundRole) : QVariant();
  // A cell with no item or no background gives an invalid QColor, which is not the same as
  // kEditable white.
  return v.isValid() ? v.value<QBrush>().color() : QColor();
}

}  // namespace tarvex
