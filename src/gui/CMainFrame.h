#pragma once

#include <QMainWindow>
#include <map>

#include "CTarvexDoc.h"
#include "MessageBoxPrompter.h"
#include "app/TransferDispatch.h"
#include "config/Configuration.h"
#include "config/SessionState.h"

class QAction;
class QLabel;
class QMenu;
class QDockWidget;

namespace tarvex {

class CTarvexView;
class EditHistory;
class ProblemDock;
class RecentFiles;
struct PageTarget;

// The main window: menus, toolbar, status bar, the tree and help docks and
// the view with the property grid. Every command is routed from here.
class CMainFrame : public QMainWindow, private app::TransferDialogs {
  Q_OBJECT
 public:
  explicit CMainFrame(QWidget* parent = nullptr);

  CTarvexView& view() { return *view_; }
  CTarvexDoc& document() { return doc_; }
  // Opens the file named on the command line, or starts a new configuration.
  bool start(const QString& fileToOpen);
  // Tests answer the questions and record the messages themselves.
  void setPrompter(Prompter& prompter);

  // What the tool dialogs work on.
  Configuration& configuration();
  SessionState& session();
  Prompter& prompter();
  // The dialogs changed the configuration in place ("mark changed").
  void markChanged();
  // An upload replaced the records: tree and page are rebuilt.
  void configurationReplaced();
  // The serial upload's new, unsaved document that keeps the uploaded values.
  void startUploadedDocument();

  // Opens or saves as the File menu does once the file dialog returned a path.
  bool openFile(const QString& path);
  bool saveFile(const QString& path);

  // The action of a menu, toolbar or pop-up command; nullptr for none.
  QAction* action(int commandId) const;
  QMenu* popupMenu() const { return popup_; }
  QDockWidget* treeDock() const { return treeDock_; }
  QDockWidget* helpDock() const { return helpDock_; }
  // Runs a command as its menu entry does.
  void run(int commandId);
  // Menus and toolbar follow the configuration and the selection.
  void updateCommandStates();

  // Undo history, recent files, comparison and the problem list (EditorExtras.cpp).
  EditHistory& history() { return *history_; }
  RecentFiles& recentFiles() { return *recent_; }
  ProblemDock& problemDock() { return *problems_; }
  QAction* undoAction() const { return undo_; }
  QAction* redoAction() const { return redo_; }
  QAction* compareAction() const { return compare_; }
  // Selects the tree item of a page and the grid row of a field.
  void showPlace(const PageTarget& target, const std::string& field);
  // "比较配置…" once the file dialog returned a path.
  bool compareWithFile(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createCommands();
  void createMenus();
  void createToolBar();
  void createStatusBar();
  void createDocks();
  void showPopup(const QPoint& globalPos);

  // File commands.
  void onNew();
  void onOpen();
  bool onSave();
  bool onSaveAs();
  // "保存配置" when the configuration changed; false when the user stays.
  bool maySaveChanges();
  void updateTitle();

  // Tool commands whose dialogs live in SerialToolActions.cpp.
  void serialDownload() override;
  void serialUpload() override;
  void showConflictView();
  void showSerialSettings();
  void exportDocument();
  // Tool commands whose dialogs live in EthernetToolActions.cpp.
  bool searchDevices() override;
  void netDownload() override;
  void netUpload() override;
  void showEthernetSettings();
  void showDebugMonitor();
  // HelpActions.cpp.
  void showManual();
  void showAbout();
  void autoMap();
  // Until a dialog arrives its command says so.
  void notAvailableYet();

  void installEditorExtras();
  void documentStarted();
  void documentOpened(const QString& path);
  void documentSaved(const QString& path);
  void onCompare();

  MessageBoxPrompter boxes_;
  CTarvexView* view_;
  CTarvexDoc doc_;
  std::map<int, QAction*> actions_;
  QMenu* popup_ = nullptr;
  QDockWidget* treeDock_ = nullptr;
  QDockWidget* helpDock_ = nullptr;
  EditHistory* history_ = nullptr;
  RecentFiles* recent_ = nullptr;
  ProblemDock* problems_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QAction* compare_ = nullptr;
};

}  // namespace tarvex
