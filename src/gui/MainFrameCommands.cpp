// Menus, toolbar, status bar and docks built from the core's command table.
#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

#include "CMainFrame.h"
#include "CTarvexView.h"
#include "ConfigTreeWidget.h"
#include "UndoCommands.h"
#include "ToolbarIcons.h"
#include "app/AppTexts.h"
#include "app/CommandTable.h"

namespace tarvex {

namespace t = app::texts;
using app::Menu;

void CMainFrame::createCommands() {
  // Each table entry becomes one QAction stored in actions_ under its id. Menus, toolbar and popup
  // reuse these actions, so enabling one affects every place it appears.
  for (const app::Command& c : app::kCommands) {
    // An empty caption falls back to the tool tip text.
    const QString caption = QString::fromUtf8(*c.caption ? c.caption : c.toolTip);
    auto* a = new QAction(caption, this);
    if (*c.shortcut) a->setShortcut(QKeySequence(QString::fromUtf8(c.shortcut)));
    // Only commands with a tool tip get an icon.
    if (*c.toolTip) {
      a->setToolTip(QString::fromUtf8(c.toolTip));
      a->setIcon(toolbarIcon(c.id));
    }
    a->setStatusTip(QString::fromUtf8(c.prompt));
    const int id = c.id;
    // Every trigger goes through run, which checks the enable rule again.
    connect(a, &QAction::triggered, this, [this, id] { run(id); });
    actions_[id] = a;
  }
}

void CMainFrame::createMenus() {
  // Menus are added in this fixed order. Each lists its commands in table order, with separators
  // where marked, and refreshes enable states just before it opens.
  for (Menu m : {Menu::File, Menu::Edit, Menu::Tools, Menu::Help}) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(app::menuTitle(m)));
    for (const app::Command& c : app::kCommands) {
      if (c.menu != m) continue;
      if (c.separatorBefore) menu->addSeparator();
      menu->addAction(actions_.at(c.id));
    }
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
  }
  // The context menu collects the Popup commands. showPopup updates their states before showing
  // it.
  popup_ = new QMenu(this);
  for (const app::Command& c : app::kCommands) {
    if (c.menu != Menu::Popup) continue;
    if (c.separatorBefore) popup_->addSeparator();
    popup_->addAction(actions_.at(c.id));
  }
}

void CMainFrame::createToolBar() {
  QToolBar* bar = addToolBar(QString());
  bar->setObjectName("MainToolBar");
  bar->setAccessibleName("工具栏");
  bar->setMovable(false);
  bar->setIconSize(QSize(16, 16));
  // A zero id in the layout stands for a separator.
  for (int id : app::kToolbarLayout) {
    if (id == 0)
      bar->addSeparator();
    else
      bar->addAction(actions_.at(id));
  }
}

void CMainFrame::createStatusBar() {
  QStatusBar* bar = statusBar();
  // The lock indicators are fixed labels kept disabled; nothing here tracks the key states.
  for (const char* pane : {t::CapsLock, t::NumLock, t::ScrollLock}) {
    auto* label = new QLabel(QString::fromUtf8(pane), bar);
    label->setAccessibleName(QString::fromUtf8(pane));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setEnabled(false);
    bar->addPermanentWidget(label);
  }
  // The message pane says "就绪" whenever no menu prompt is shown.
  connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& text) {
    if (text.isEmpty()) bar->showMessage(QString::fromUtf8(t::Ready));
  });
  bar->showMessage(QString::fromUtf8(t::Ready));
}

void CMainFrame::createDocks() {
  // Docks can move and float but have no close button.
  auto makeDock = [this](QWidget* content, const char* objectName, const QString& description) {
    auto* dock = new QDockWidget(QString::fromUtf8(t::DockTitle), this);
    dock->setObjectName(objectName);
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setWidget(content);
    dock->setAccessibleName(description);
    return dock;
  };
  treeDock_ = makeDock(view_->treeWidget(), "TreeDock", "配置树");
  // Long help texts scroll inside the pane instead of growing the dock.
  auto* helpScroll = new QScrollArea;
  helpScroll->setWidget(view_->helpPane());
  helpScroll->setWidgetResizable(true);
  helpScroll->setFrameStyle(QFrame::NoFrame);
  helpDock_ = makeDock(helpScroll, "HelpDock", "帮助信息");
  addDockWidget(Qt::LeftDockWidgetArea, treeDock_);
  addDockWidget(Qt::BottomDockWidgetArea, helpDock_);
  // Initial sizes: the tree 200 wide and the help 120 high.
  resizeDocks({treeDock_}, {200}, Qt::Horizontal);
  resizeDocks({helpDock_}, {120}, Qt::Vertical);
}

// Returns null for an id that has no action.
QAction* CMainFrame::action(int commandId) const {
  auto it = actions_.find(commandId);
  return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::updateCommandStates() {
  // Each action is enabled by the core rule, applied to the current configuration and tree editor.
  for (auto& [id, a] : actions_) a->setEnabled(app::commandEnabled(id, configuration(), view_->treeEditor()));
}

void CMainFrame::showPopup(const QPoint& globalPos) {
  updateCommandStates();
  // exec blocks until the menu closes.
  popup_->exec(globalPos);
}

void CMainFrame::run(int id) {
  // Shortcuts and stale menus must not bypass the enable rules.
  view_->finishEditing();
  if (!app::commandEnabled(id, configuration(), view_->treeEditor())) return;
  // Whatever the command changes in the records is one undo step named after it.
  const EditHistory::CommandScope step(*history_, stepName(id));
  namespace c = app::id;
  switch (id) {
    case c::New: onNew(); break;
    case c::Open: onOpen(); break;
    case c::Save: onSave(); break;
    case c::SaveAs: onSaveAs(); break;
    case c::Exit: close(); break;
    // The menu and popup variants run the same view operation.
    case c::AddNode: case c::PopupAddNode: view_->addNode(); break;
    case c::DeleteNode: case c::PopupDeleteNode: view_->deleteNode(); break;
    case c::AddCommand: case c::PopupAddCommand: view_->addCommand(); break;
    case c::DeleteCommand: case c::PopupDeleteCommand: view_->deleteCommand(); break;
    case c::CopyNode: view_->copyNode(); break;
    case c::PasteNode: view_->pasteNode(); break;
    case c::SerialSettings: showSerialSettings(); break;
    case c::EthernetSettings: showEthernetSettings(); break;
    case c::Upload: app::dispatchUpload(configuration(), *this); break;
    case c::Download: app::dispatchDownload(configuration(), session(), *this, prompter()); break;
    case c::ConflictView: showConflictView(); break;
    case c::Export: exportDocument(); break;
    case c::Debug: showDebugMonitor(); break;
    case c::AutoMap: autoMap(); break;
    case c::HelpContents: showManual(); break;
    case c::About: showAbout(); break;
    // Ids without a case do nothing, yet still pass through the undo scope and the state update.
    default: break;
  }
  // States are refreshed because the command may have changed what is allowed.
  updateCommandStates();
}

void CMainFrame::notAvailableYet() { prompter().message(t::NotAvailableYet); }

}  // namespace tarvex
