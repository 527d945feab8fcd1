// The serial tools: download, upload, conflict view, serial settings, export.
#include "CMainFrame.h"
#include "CTarvexView.h"
#include "dialogs/ConflictDialog.h"
#include "dialogs/DocumentOutput.h"
#include "dialogs/SerialSettingsDialog.h"
#include "dialogs/SerialTransferDialog.h"

namespace tarvex {

void CMainFrame::serialDownload() {
  // A snapshot of the records is taken before the dialog runs. Afterwards the view rebuilds only
  // when the records differ from it. If openPort fails, the dialog is skipped but the comparison
  // still runs.
  confirmSerialSettingsOnce(session().Serial, this);
  const Configuration before = configuration();
  SerialTransferDialog dialog(SerialTransferDialog::Kind::Download, configuration(), session(), prompter(), this);
  if (dialog.openPort()) dialog.exec();
  // The checks refresh the byte counts the page shows.
  if (!(configuration() == before)) view().rebuildKeepingSelection();
}

void CMainFrame::serialUpload() {
  confirmSerialSettingsOnce(session().Serial, this);
  SerialTransferDialog dialog(SerialTransferDialog::Kind::Upload, configuration(), session(), prompter(), this);
  // When the dialog calls this handler, the uploaded records replace the whole configuration and
  // startUploadedDocument begins the new document.
  dialog.setUploadedHandler([this](Configuration uploaded) {
    configuration() = std::move(uploaded);
    startUploadedDocument();
  });
  if (dialog.openPort()) dialog.exec();
}

void CMainFrame::showConflictView() {
  ConflictDialog dialog(configuration(), session(), this);
  dialog.exec();
}

void CMainFrame::showSerialSettings() {
  SerialSettingsDialog dialog(session().Serial, this);
  dialog.exec();
}

// Writes the current records out through DocumentOutput, reporting through the prompter.
void CMainFrame::exportDocument() { DocumentOutput().run(configuration(), prompter(), this); }

}  // namespace tarvex
