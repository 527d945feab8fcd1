/*
 * Edits the value column of a property grid in place, for the page chosen in the tree. showPage
 * asks the page builder for rows and draws them. A click, Enter or F2 on a Text or Choice row
 * opens the line edit or the combo box over that cell, and editRow_ names the row being edited.
 * Both editors end in commit, which hands the text to the builder, redraws the whole page or only
 * its values, and emits treeChanged or configChanged as the result says. finishEditing runs before
 * page changes so typed text is not lost.
 */
#include "PropertyGridEditor.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

#include "CMSFlexGrid.h"
#include "CellEditors.h"
#include "tree/TreeEditor.h"

namespace tarvex {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
// Only Text and Choice rows open an editor; the rest are read-only.
bool editable(const Row& r) { return r.kind == RowKind::Text || r.kind == RowKind::Choice; }
}  // namespace

PropertyGridEditor::PropertyGridEditor(CMSFlexGrid* grid, Configuration& cfg, SessionState& state,
                                       Prompter& prompter, TreeEditor& tree, QObject* parent)
    : QObject(parent),
      grid_(grid),
      tree_(tree),
      pages_(cfg, state, prompter, &tree),
      cfg_(cfg),
      text_(new CellLineEdit(grid->viewport())),
      choice_(new CellComboBox(grid->viewport())) {
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // The grid's filter catches Enter and F2; the viewport's filter catches resizes.
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
  connect(grid_, &QTableWidget::cellClicked, this, &PropertyGridEditor::clickCell);
  // The keyboard moves through the rows; the help follows.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) { showHelpOf(row); });
  // Scrolling moves an open editor along with its cell.
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, &PropertyGridEditor::placeEditors);
  connect(text_, &CellLineEdit::committed, this, [this](const QString& text) { commit(editRow_, text); });
  connect(text_, &CellLineEdit::cancelled, this, [this] {
    editRow_ = -1;
    grid_->setFocus(Qt::OtherFocusReason);
  });
  connect(choice_, &QComboBox::activated, this, [this](int index) {
    const int row = editRow_;
    choice_->hide();
    commit(row, choice_->itemText(index));
  });
  connect(choice_, &CellComboBox::dismissed, this, &PropertyGridEditor::dismissChoice);
  connect(choice_, &CellComboBox::popupHidden, this, [this] {
    // A choice arrives right after the list closes; without one, the editor goes.
    QTimer::singleShot(0, this, &PropertyGridEditor::dismissChoice);
  });
}

void PropertyGridEditor::showPage(const PageTarget& target) {
  finishEditing();
  // Hiding the combo box without a commit drops any open choice.
  choice_->hide();
  editRow_ = -1;
  page_ = pages_.show(target);
  draw();
}

void PropertyGridEditor::finishEditing() {
  if (text_->active()) {
    // The row and text are taken before end(). end emits nothing, so commit runs exactly once.
    const int row = editRow_;
    const QString typed = text_->text();
    text_->end();
    commit(row, typed);
  }
}

void PropertyGridEditor::draw() {
  grid_->Clear();
  grid_->SetRows(static_cast<int>(page_.rows.size()));
  for (int r = 0; r < static_cast<int>(page_.rows.size()); ++r) {
    const Row& row = page_.rows[static_cast<size_t>(r)];
    grid_->SetTextMatrix(r, 0, qs(row.caption));
    grid_->SetTextMatrix(r, 1, qs(row.value));
    if (row.kind != RowKind::Caption)
      grid_->SetCellBackColor(r, 1, editable(row) ? CMSFlexGrid::kEditable : CMSFlexGrid::kInformation);
  }
}

void PropertyGridEditor::refreshValues() {
  const Page fresh = buildPage(cfg_, page_.target);
  // A different row count means the layout changed, so the whole page is redrawn. Otherwise only
  // the value column is rewritten, which keeps the colours and the current cell.
  if (fresh.rows.size() != page_.rows.size()) {
    page_ = fresh;
    draw();
    return;
  }
  page_ = fresh;
  for (int r = 0; r < static_cast<int>(page_.rows.size()); ++r)
    grid_->SetTextMatrix(r, 1, qs(page_.rows[static_cast<size_t>(r)].value));
}

void PropertyGridEditor::showHelpOf(int row) {
  // Out-of-range rows are ignored, such as -1 when the grid has no current cell.
  if (row < 0 || row >= static_cast<int>(page_.rows.size())) return;
  const Row& r = page_.rows[static_cast<size_t>(row)];
  // Rows marked keepsHelp leave the previous help text in place.
  if (!r.keepsHelp) emit helpText(qs(r.help));
}

void PropertyGridEditor::clickCell(int row, int column) {
  showHelpOf(row);
  // Only the value column starts an edit.
  if (column == 1) editRow(row);
}

bool PropertyGridEditor::editRow(int row) {
  if (row < 0 || row >= static_cast<int>(page_.rows.size())) return false;
  const Row& r = page_.rows[static_cast<size_t>(row)];
  if (!editable(r)) return false;
  // Clicking again on the row already being typed in keeps that edit going.
  if (text_->active() && editRow_ == row) return true;
  finishEditing();
  if (row >= static_cast<int>(page_.rows.size())) return false;  // the commit redrew a shorter page
  editRow_ = row;
  grid_->setCurrentCell(row, 1);
  const Row& now = page_.rows[static_cast<size_t>(row)];
  // A Choice row with an empty list falls back to the text editor.
  if (now.kind == RowKind::Choice && !now.choices.empty()) {
    choice_->clear();
    for (const std::string& c : now.choices) choice_->addItem(qs(c));
    // The stored value is highlighted, so Escape or a look changes nothing.
    choice_->setCurrentIndex(std::max(0, choice_->findText(qs(now.value))));
    choice_->setAccessibleName(qs(now.caption));
    placeEditors();
    choice_->show();
    choice_->raise();
    choice_->setFocus(Qt::OtherFocusReason);
    // The list opens at once, so one click both starts the edit and offers the choices.
    choice_->showPopup();
  } else {
    text_->setAccessibleName(qs(now.caption));
    placeEditors();
    text_->begin(grid_->GetTextMatrix(row, 1));
  }
  return true;
}

void PropertyGridEditor::placeEditors() {
  // With nothing being edited, no geometry is touched.
  if (editRow_ < 0) return;
  const QRect cell = grid_->cellRect(editRow_, 1);
  text_->setGeometry(cell);
  choice_->setGeometry(cell);
}

void PropertyGridEditor::dismissChoice() {
  // Only a visible editor with its list closed is dismissed. The delayed call that follows a
  // choice finds the editor already hidden and does nothing.
  if (!choice_->isVisible() || choice_->view()->isVisible()) return;
  choice_->hide();
  editRow_ = -1;
  grid_->setFocus(Qt::OtherFocusReason);
}

void PropertyGridEditor::commit(int row, const QString& text) {
  // editRow_ is cleared first, so a commit ends the edit even when it returns early.
  editRow_ = -1;
  if (row < 0 || row >= static_cast<int>(page_.rows.size())) return;
  // With no tree item selected a commit only hides the editor.
  if (!tree_.tree().contains(tree_.tree().selected())) return;
  // stillSelected tells the builder whether the tree still shows this page. For example,
  // showPage's finishEditing commits after another tree item has been picked.
  const bool stillSelected = pageTarget(tree_, tree_.tree().selected()) == page_.target;
  const CommitResult result = pages_.commit(page_.target, static_cast<size_t>(row), text.toStdString(), stillSelected);
  if (result.treeChanged) emit treeChanged();
  if (result.pageLayoutChanged) {
    page_ = pages_.show(page_.target);
    draw();
  } else {
    refreshValues();
    // The builder's cellText replaces the refreshed value in the edited cell.
    if (row < static_cast<int>(page_.rows.size())) grid_->SetTextMatrix(row, 1, qs(result.cellText));
  }
  if (result.configChanged) emit configChanged();
  // After a redraw the row may be gone, so the current cell is set only when it still exists.
  if (row < grid_->rowCount()) grid_->setCurrentCell(row, 1);
  grid_->setFocus(Qt::OtherFocusReason);
}

bool PropertyGridEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F2) {
      editRow(grid_->currentRow());
      // Consuming these keys keeps the table from acting on them itself.
      return true;
    }
  }
  if (watched == grid_->viewport() && event->type() == QEvent::Resize) placeEditors();
  return QObject::eventFilter(watched, event);
}

}  // namespace tarvex
