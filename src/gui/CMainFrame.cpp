/*
 * Main window that builds the view, the document and the command surfaces, and runs the file
 * commands. Every command that could drop edits (new, open and closing) first passes through
 * maySaveChanges, which asks only when the session's ConfigChanged flag is set. Successful opens
 * and saves refresh the title, where "*" marks unsaved edits. The view's stateChanged signal
 * drives updateCommandStates, so menus follow the selection and the configuration.
 */
#include "CMainFrame.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

#include "CTarvexView.h"
#include "ToolbarIcons.h"
#include "app/AppTexts.h"
#include "dialogs/SaveConfigPrompt.h"

namespace tarvex {

namespace t = app::texts;

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent), boxes_(this), view_(new CTarvexView(boxes_, this)), doc_(*view_) {
  setCentralWidget(view_);
  createCommands();
  createMenus();
  createToolBar();
  createStatusBar();
  createDocks();
  setWindowIcon(applicationIcon());
  resize(834, 588);
  // The window is centred only when a primary screen exists.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  connect(view_, &CTarvexView::stateChanged, this, &CMainFrame::updateCommandStates);
  connect(view_, &CTarvexView::popupRequested, this, &CMainFrame::showPopup);
  installEditorExtras();
}

bool CMainFrame::start(const QString& fileToOpen) {
  // A new document is set up first, so if the named file fails to open the view still holds a
  // fresh configuration and start returns false without setting the title.
  doc_.newDocument();
  if (!fileToOpen.isEmpty() && !doc_.openDocument(fileToOpen, prompter())) return false;
  fileToOpen.isEmpty() ? documentStarted() : documentOpened(fileToOpen);
  setWindowTitle(t::StartTitle);
  return true;
}

void CMainFrame::setPrompter(Prompter& prompter) { view_->setPrompter(prompter); }
Configuration& CMainFrame::configuration() { return view_->config(); }
SessionState& CMainFrame::session() { return view_->session(); }
Prompter& CMainFrame::prompter() { return view_->prompter(); }

void CMainFrame::markChanged() {
  // Only the flag and the command states change; the title is not refreshed here.
  session().ConfigChanged = true;
  updateCommandStates();
}

void CMainFrame::configurationReplaced() {
  view_->rebuild();
  documentStarted();
}

void CMainFrame::startUploadedDocument() {
  // Set before newDocument so the view takes the uploaded records as loaded instead of replacing
  // them; the path is still cleared.
  session().KeepUploadedData = true;
  doc_.newDocument();
  updateTitle();
  documentStarted();
}

void CMainFrame::updateTitle() {
  // "*" marks a configuration changed since it was opened or saved.
  setWindowTitle(doc_.title() + (session().ConfigChanged ? "*" : "") + t::TitleSeparator + t::AppName);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Commits a text still in its editor before the save question is asked.
  view_->finishEditing();
  if (maySaveChanges())
    event->accept();
  else
    event->ignore();
}

bool CMainFrame::maySaveChanges() {
  if (!session().ConfigChanged) return true;
  switch (askSaveConfiguration(this)) {
    // "No" drops the edits and "Cancel" keeps the window; only "Yes" goes on to saving.
    case SaveAnswer::No: return true;
    case SaveAnswer::Cancel: return false;
    case SaveAnswer::Yes: break;
  }
  // "是" always asks where to save. A cancelled or failed save keeps the
  // window and the edits instead of dropping them.
  return onSaveAs();
}

void CMainFrame::onNew() {
  if (!maySaveChanges()) return;
  doc_.newDocument();
  updateTitle();
  documentStarted();
}

void CMainFrame::onOpen() {
  if (!maySaveChanges()) return;
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({t::ChgFilter, t::AllFilesFilter});
  dialog.setDefaultSuffix(t::ChgExtension);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  openFile(dialog.selectedFiles().first());
}

bool CMainFrame::openFile(const QString& path) {
  if (!doc_.openDocument(path, prompter())) return false;
  updateTitle();
  documentOpened(path);
  return true;
}

bool CMainFrame::saveFile(const QString& path) {
  const bool saved = doc_.saveDocument(path, prompter());
  // The title changes only on success, while the command states are re-evaluated either way.
  if (saved) documentSaved(path);
  if (saved) updateTitle();
  updateCommandStates();
  return saved;
}

bool CMainFrame::onSave() {
  // A document without a path, such as a new one, saves through the dialog.
  if (doc_.path().isEmpty()) return onSaveAs();
  return saveFile(doc_.path());
}

bool CMainFrame::onSaveAs() {
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({t::ChgFilter, t::AllFilesFilter});
  dialog.setDefaultSuffix(t::ChgExtension);
  // The current path is preselected; a cancelled dialog or an empty selection returns false.
  if (!doc_.path().isEmpty()) dialog.selectFile(doc_.path());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  return saveFile(dialog.selectedFiles().first());
}

}  // namespace tarvex
