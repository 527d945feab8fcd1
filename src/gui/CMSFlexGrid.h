#pragma once

#include <QColor>
#include <QTableWidget>

namespace tarvex {

// The flex-grid operations the property pages use, over a QTableWidget:
// rows, columns, cell texts, cell colours, clearing. Pixels stand in for twips.
class CMSFlexGrid : public QTableWidget {
  Q_OBJECT
 public:
  static inline const QColor kEditable{255, 255, 255};
  static inline const QColor kInformation{200, 200, 200};

  explicit CMSFlexGrid(QWidget* parent = nullptr);

  void SetRows(int rows) { setRowCount(rows); }
  void SetCols(int cols) { setColumnCount(cols); }
  int GetRows() const { return rowCount(); }
  // Clears the texts and colours of all cells; keeps rows and columns.
  void Clear();
  void SetTextMatrix(int row, int col, const QString& text);
  QString GetTextMatrix(int row, int col) const;
  void SetCellBackColor(int row, int col, const QColor& color);
  QColor GetCellBackColor(int row, int col) const;
  void SetColWidth(int col, int width) { setColumnWidth(col, width); }
  // Where an in-place editor goes: the cell's rectangle in viewport pixels.
  QRect cellRect(int row, int col) const { return visualRect(model()->index(row, col)); }

 private:
  QTableWidgetItem* cell(int row, int col);
};

}  // namespace tarvex
