#include "CMainFrame.h"

#include <QAction>
#include <QFileDialog>
#include <QMenuBar>
#include <QStatusBar>

#include "CTarvexView.h"

namespace tarvex {

namespace {
const char* const kAppTitle = "网关配置软件ZQ-406";
const char* const kChgFilter = "Config File(*.chg)";
}  // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent), view_(new CTarvexView(this)), doc_(*view_), boxes_(this), prompter_(&boxes_) {
  setCentralWidget(view_);
  resize(834, 588);

  QMenu* file = menuBar()->addMenu("文件(&F)");
  file->addAction("新建(&N)", QKeySequence::New, this, &CMainFrame::onNew);
  file->addAction("打开(&O)...", QKeySequence::Open, this, &CMainFrame::onOpen);
  file->addAction("保存(&S)", QKeySequence::Save, this, [this] { onSave(); });
  file->addAction("另存为(&A)...", this, [this] { onSaveAs(); });
  file->addSeparator();
  file->addAction("退出(&X)", this, &QWidget::close);
  statusBar()->showMessage("就绪");
}

bool CMainFrame::start(const QString& fileToOpen) {
  doc_.newDocument();
  if (!fileToOpen.isEmpty() && !doc_.openDocument(fileToOpen, *prompter_)) return false;
  setWindowTitle(kAppTitle);
  return true;
}

void CMainFrame::updateTitle() { setWindowTitle(doc_.title() + " - Tarvex"); }

void CMainFrame::onNew() {
  doc_.newDocument();
  updateTitle();
}

void CMainFrame::onOpen() {
  QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                              QString(kChgFilter) + ";;所有文件 (*.*)");
  if (!path.isEmpty()) openFile(path);
}

bool CMainFrame::openFile(const QString& path) {
  if (!doc_.openDocument(path, *prompter_)) return false;
  updateTitle();
  return true;
}

bool CMainFrame::saveFile(const QString& path) {
  if (!doc_.saveDocument(path, *prompter_)) return false;
  updateTitle();
  return true;
}

bool CMainFrame::onSave() {
  if (doc_.path().isEmpty()) return onSaveAs();
  return saveFile(doc_.path());
}

bool CMainFrame::onSaveAs() {
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(kChgFilter);
  dialog.setDefaultSuffix("chg");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  return saveFile(dialog.selectedFiles().first());
}

}  // namespace tarvex
