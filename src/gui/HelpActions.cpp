// "内容(&C)", "关于(&A)..." and the toolbar's automatic mapping.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "CMainFrame.h"
#include "CTarvexView.h"
#include "ProgramData.h"
#include "app/AppTexts.h"
#include "dialogs/AboutDialog.h"
#include "mapping/AutoMapping.h"

namespace tarvex {

namespace t = app::texts;

namespace {
QString manualPath() {
  // A compiled manual beside the program wins; else the HTML one in the data folder.
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(t::ManualFilePreferred);
  if (QFileInfo::exists(beside)) return beside;
  return programDataFile(t::ManualFile);
}
}  // namespace

void CMainFrame::showManual() {
  const QString path = manualPath();
  if (!QFileInfo::exists(path) || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
    prompter().message(QString(t::ManualNotOpened).arg(QDir::toNativeSeparators(path)).toStdString());
}

void CMainFrame::showAbout() {
  AboutDialog dialog(manualPath(), this);
  dialog.exec();
}

void CMainFrame::autoMap() {
  if (askAndRunAutomaticMapping(configuration(), session(), prompter()) == MappingOutcome::Cancelled) return;
  view_->rebuildKeepingSelection();
}

}  // namespace tarvex
