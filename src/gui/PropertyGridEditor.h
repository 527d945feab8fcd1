#pragma once

#include <QObject>

#include "pages/PropertyPage.h"

namespace tarvex {

class CMSFlexGrid;
class CellComboBox;
class CellLineEdit;
class TreeEditor;

// Draws the selected item's page in the grid and runs the in-place editors:
// a click on a white value cell opens its drop-down (already dropped down) or
// its text box (text selected); Enter or focus loss commits, Escape reverts.
// Enter or F2 on the current row edits it from the keyboard.
class PropertyGridEditor : public QObject {
  Q_OBJECT
 public:
  PropertyGridEditor(CMSFlexGrid* grid, Configuration& cfg, SessionState& state, Prompter& prompter,
                     TreeEditor& tree, QObject* parent = nullptr);

  // Commits a pending text first, then fills the grid with the target's page.
  void showPage(const PageTarget& target);
  // The pending text, if any, is committed (the editor loses the focus).
  void finishEditing();
  const Page& page() const { return page_; }

  // What a click on a cell does: help text, then the editor where allowed.
  void clickCell(int row, int column);
  // Opens the editor of a row's value cell; false when the row is not editable.
  bool editRow(int row);

  CellLineEdit* textEditor() const { return text_; }
  CellComboBox* choiceEditor() const { return choice_; }

 signals:
  void helpText(const QString& text);
  // A commit changed the tree's items or labels.
  void treeChanged();
  // A commit changed the records.
  void configChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void draw();
  void refreshValues();
  void showHelpOf(int row);
  void placeEditors();
  void commit(int row, const QString& text);
  void dismissChoice();

  CMSFlexGrid* grid_;
  TreeEditor& tree_;
  PropertyPages pages_;
  Configuration& cfg_;
  Page page_;
  CellLineEdit* text_;
  CellComboBox* choice_;
  int editRow_ = -1;
};

}  // namespace tarvex
