// The serial tools: download, upload, conflict view, serial settings, export.
#include "CMainFrame.h"

namespace tarvex {

void CMainFrame::serialDownload() { notAvailableYet(); }

void CMainFrame::serialUpload() { notAvailableYet(); }

void CMainFrame::showConflictView() { notAvailableYet(); }

void CMainFrame::showSerialSettings() { notAvailableYet(); }

void CMainFrame::exportDocument() { notAvailableYet(); }

}  // namespace tarvex
