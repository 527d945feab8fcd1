// The Ethernet tools: device search, TCP download and upload, Ethernet
// settings, debug monitor.
#include <QProcessEnvironment>

#include "CMainFrame.h"
#include "CTarvexView.h"
#include "debug/DebugMonitor.h"
#include "dialogs/DebugDialog.h"
#include "dialogs/EthernetSettingsDialog.h"
#include "dialogs/NetTransferDialog.h"
#include "dialogs/SearchDialog.h"
#include "dialogs/SerialSettingsDialog.h"

namespace tarvex {

bool CMainFrame::searchDevices() {
  // Demos and tests point the search at loopback.
  const QString broadcast = qEnvironmentVariable("TARVEX_BROADCAST").trimmed();
  if (!broadcast.isEmpty()) session().BroadcastAddress = broadcast.toStdString();
  CSearchDlg dialog(session(), this);
  return dialog.exec() == QDialog::Accepted;
}

void CMainFrame::netDownload() {
  CNetDownloadDlg dialog(configuration(), session(), prompter(), this);
  dialog.exec();
}

void CMainFrame::netUpload() {
  CNetUploadDlg dialog(configuration(), session(), prompter(),
                       [this](const Configuration& received) {
                         // A new, unsaved document that keeps the uploaded values.
                         configuration() = received;
                         startUploadedDocument();
                       },
                       this);
  dialog.exec();
}

void CMainFrame::showEthernetSettings() {
  CEthernetDlg dialog(session().Gateway, this);
  dialog.exec();
}

void CMainFrame::showDebugMonitor() {
  const auto variant = debugVariantFor(configuration());
  if (variant == DebugVariant::Ethernet) {
    if (!searchDevices()) return;
  } else {
    confirmSerialSettingsOnce(session().Serial, this);
  }
  CDebugDlg dialog(variant, session(), prompter(), this);
  if (!dialog.startMonitor()) return;
  dialog.exec();
}

}  // namespace tarvex
