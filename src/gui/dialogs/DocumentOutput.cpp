/*
 * Writes the configuration to a workbook. run asks for a path, lets the core fill it from the
 * template folder, then opens the result. askPath and open are replaceable function members whose
 * defaults are the static Qt helpers below.
 */
#include "DocumentOutput.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

#include "ProgramData.h"
#include "export/DocumentExport.h"
#include "export/ExportTexts.h"

namespace tarvex {

// Templates are looked up in a "templates" folder under the program data directory.
DocumentOutput::DocumentOutput() : templateDir(QDir(programDataDir()).filePath("templates")) {}

QString DocumentOutput::askWorkbookPath(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QString::fromUtf8(kExportFileFilter));
  dialog.setDefaultSuffix("xlsx");
  dialog.setOption(QFileDialog::ReadOnly, false);
  // Qt asks before overwriting a file unless told otherwise.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

bool DocumentOutput::openWithDesktop(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DocumentOutput::run(const Configuration& cfg, Prompter& prompter, QWidget* parent) const {
  const QString path = askPath(parent);
  // A cancelled path dialog exports nothing and reports false.
  if (path.isEmpty()) return false;
  switch (exportDocument(cfg, templateDir.toStdString(), path.toStdString(), prompter)) {
    case ExportOutcome::Saved: break;
    case ExportOutcome::NothingToExport: prompter.message(kNothingToExport); return false;
    case ExportOutcome::Failed: return false;  // the core said "创建Excel服务失败"
  }
  // A workbook that cannot be opened still counts as written: the user is told its native path and
  // run returns true.
  if (!open(path)) prompter.message(exportNotOpened(QDir::toNativeSeparators(path).toStdString()));
  return true;
}

}  // namespace tarvex
