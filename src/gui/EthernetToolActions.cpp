// The Ethernet tools: device search, TCP download and upload, Ethernet
// settings, debug monitor.
#include "CMainFrame.h"

namespace tarvex {

bool CMainFrame::searchDevices() {
  notAvailableYet();
  return false;
}

void CMainFrame::netDownload() { notAvailableYet(); }

void CMainFrame::netUpload() { notAvailableYet(); }

void CMainFrame::showEthernetSettings() { notAvailableYet(); }

void CMainFrame::showDebugMonitor() { notAvailableYet(); }

}  // namespace tarvex
