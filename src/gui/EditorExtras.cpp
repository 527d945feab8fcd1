// Undo and redo, recent files, "比较配置…" and the problem dock, hooked into the frame.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

#include "CMSFlexGrid.h"
#include "CMainFrame.h"
#include "CTarvexView.h"
#include "CompareDialog.h"
#include "ConfigTreeWidget.h"
#include "ProblemDock.h"
#include "PropertyGridEditor.h"
#include "RecentFiles.h"
#include "UndoCommands.h"
#include "app/AppTexts.h"
#include "app/CommandTable.h"
#include "document/ChgDocument.h"
#include "document/EditorTexts.h"

namespace tarvex {

namespace {
// Matches a top-level menu by its action text against the menu title. It returns null when none
// matches, and callers then skip their additions.
QMenu* menuTitled(QMenuBar* bar, app::Menu m) {
  const QString title = QString::fromUtf8(app::menuTitle(m));
  for (QAction* a : bar->actions())
    if (a->menu() && a->text() == title) return a->menu();
  return nullptr;
}
}  // namespace

void CMainFrame::installEditorExtras() {
  history_ = new EditHistory(*view_, this);
  connect(history_, &EditHistory::modifiedChanged, this, [this] {
    // The title is refreshed only once a document is shown, so the start title stays untouched.
    if (windowTitle() != QString::fromUtf8(app::texts::StartTitle)) updateTitle();
  });

  undo_ = history_->stack().createUndoAction(this, QString::fromUtf8(editor::kUndo));
  undo_->setShortcut(QKeySequence::Undo);
  undo_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  redo_ = history_->stack().createRedoAction(this, QString::fromUtf8(editor::kRedo));
  redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  redo_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  // A text still in the grid's editor is committed first, so that it is the step undone.
  for (QAction* a : {undo_, redo_}) disconnect(a, &QAction::triggered, nullptr, nullptr);
  connect(undo_, &QAction::triggered, this, [this] { view_->finishEditing(); history_->stack().undo(); });
  connect(redo_, &QAction::triggered, this, [this] { view_->finishEditing(); history_->stack().redo(); });

  if (QMenu* edit = menuTitled(menuBar(), app::Menu::Edit)) {
    // Undo and redo go before the menu's first action, followed by a separator. In an empty menu
    // both land at the end.
    QAction* first = edit->actions().isEmpty() ? nullptr : edit->actions().first();
    edit->insertActions(first, {undo_, redo_});
    edit->insertSeparator(first);
  }
  // The toolbar is found by the object name given when it was built. Without it, undo and redo
  // appear only in the menu.
  if (auto* bar = findChild<QToolBar*>("MainToolBar")) {
    bar->addSeparator();
    bar->addAction(undo_);
    bar->addAction(redo_);
  }

  if (QMenu* file = menuTitled(menuBar(), app::Menu::File)) {
    recent_ = new RecentFiles(file, action(app::id::Exit), prompter(), this);
    connect(recent_, &RecentFiles::openRequested, this, [this](const QString& path) {
      // maySaveChanges decides whether the recent file is opened over the current document.
      if (maySaveChanges()) openFile(path);
    });
  }

  compare_ = new QAction(QString::fromUtf8(editor::kCompareCommand), this);
  connect(compare_, &QAction::triggered, this, &CMainFrame::onCompare);
  // Without a Tools menu, the action exists but has no menu entry.
  if (QMenu* tools = menuTitled(menuBar(), app::Menu::Tools)) tools->addAction(compare_);

  problems_ = new ProblemDock(this);
  addDockWidget(Qt::BottomDockWidgetArea, problems_);
  // Beside the help pane, so both stay in sight under the grid.
  if (helpDock_) {
    splitDockWidget(helpDock_, problems_, Qt::Horizontal);
    // The help text wraps badly when narrow; it keeps the larger share.
    resizeDocks({helpDock_, problems_}, {500, 330}, Qt::Horizontal);
  }
  // Every view state change asks the dock to re-list problems. follow skips the work when the
  // configuration equals the one last listed.
  connect(view_, &CTarvexView::stateChanged, this, [this] { problems_->follow(configuration()); });
  connect(problems_, &ProblemDock::jumpRequested, this,
          [this](const ProblemLocation& where) { showPlace(where.target, std::string(where.field)); });
  // An initial listing, so the dock is filled before the first change.
  problems_->follow(configuration());
}

void CMainFrame::documentStarted() {
  // A new document starts from a reset history and its own problem list.
  history_->reset();
  problems_->follow(configuration());
}

void CMainFrame::documentOpened(const QString& path) {
  // Opening counts as starting a document, and the path then becomes a recent file.
  documentStarted();
  recent_->add(path);
}

void CMainFrame::documentSaved(const QString& path) {
  // Saving keeps the history and only tells it that the document was saved.
  history_->saved();
  recent_->add(path);
}

void CMainFrame::onCompare() {
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QString::fromUtf8(app::texts::ChgFilter), QString::fromUtf8(app::texts::AllFilesFilter)});
  // A cancelled dialog or an empty selection ends the command.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  compareWithFile(dialog.selectedFiles().first());
}

bool CMainFrame::compareWithFile(const QString& path) {
  Configuration other;
  SessionState scratch;
  // The file is read into throwaway configuration and session objects, leaving the open document
  // alone. A failed read returns false and opens no dialog.
  if (!openChgFile(path.toStdString(), other, scratch, prompter())) return false;
  auto* dialog = new CompareDialog(configuration(), other, QFileInfo(path).fileName(), this);
  // The dialog is modeless and deletes itself on close, so several comparisons can be open at
  // once.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName("CompareDialog");
  connect(dialog, &CompareDialog::jumpRequested, this, [this](const FieldRef& where) {
    // The page is worked out from the current configuration at jump time, so it reflects edits
    // made since the dialog opened.
    showPlace(editor::pageOf(configuration(), where), std::string(where.name));
  });
  dialog->show();
  return true;
}

void CMainFrame::showPlace(const PageTarget& target, const std::string& field) {
  TreeEditor& editor = view_->treeEditor();
  const ConfigTree& tree = editor.tree();
  // Depth-first search of the core tree for the first item whose page target equals the request.
  // std::function lets the lambda call itself.
  std::function<ItemId(ItemId)> find = [&](ItemId parent) -> ItemId {
    for (ItemId id : tree.children(parent)) {
      if (pageTarget(editor, id) == target) return id;
      if (ItemId inner = find(id); inner != kNoItem) return inner;
    }
    return kNoItem;
  };
  const ItemId id = find(kNoItem);
  QTreeWidgetItem* item = id == kNoItem ? nullptr : view_->treeWidget()->itemFor(id);
  // If no item matches, or the match has not been drawn, the view stays as it is.
  if (!item) return;
  view_->treeWidget()->scrollToItem(item);
  view_->treeWidget()->setCurrentItem(item);
  const Page& page = view_->gridEditor()->page();
  // The grid page is read only after the item is made current. An empty field name matches no row;
  // otherwise the first row with that name gets its value column selected and focused.
  for (size_t r = 0; r < page.rows.size(); ++r)
    if (!field.empty() && page.rows[r].field.name == field) {
      view_->grid()->setCurrentCell(static_cast<int>(r), 1);
      view_->grid()->setFocus();
      break;
    }
}

}  // namespace tarvex
