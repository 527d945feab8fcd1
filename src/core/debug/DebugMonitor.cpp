#include "DebugMonitor.h"

#include <cerrno>

#include "document/ChgDocument.h"

namespace tarvex {

DebugMonitor::DebugMonitor(DebugVariant variant, Prompter& prompter, DebugMonitorView& view, Clock& clock)
    : prompter_(prompter),
      view_(view),
      clock_(clock),
      variant_(variant),
      interval_(variant == DebugVariant::Ethernet ? 100 : 200) {}

void DebugMonitor::togglePause() {
  paused_ = !paused_;
  if (!paused_) {
    view_.clearRows();
    rowCount_ = 0;
  }
}

void DebugMonitor::toggleSaving(const std::function<std::string()>& chooseFile) {
  if (saving_) {
    closeSaveFile();
    return;
  }
  if (!prompter_.askOkCancel("将数据保存到硬盘吗?")) {
    closeSaveFile();
    return;
  }
  // A cancelled file dialog leaves saving off, so the button keeps meaning what it says.
  const std::string path = chooseFile();
  if (!path.empty()) startSaving(path);
}

bool DebugMonitor::startSaving(const std::string& path) {
  int error = 0;
  if (!file_.open(path, &error)) {
    saving_ = false;
    prompter_.message(fileErrorMessage(error, path));
    return false;
  }
  saving_ = true;
  return true;
}

void DebugMonitor::closeSaveFile() {
  file_.close();
  saving_ = false;
}

void DebugMonitor::present(const DebugRow& row, Placement placement) {
  const bool show = placement != Placement::Normal || !paused_;
  if (show) {
    // The list is cleared before it would grow past the limit (not while paused).
    if (placement != Placement::Always && rowCount_ > kMaxRowsBeforeClearing) {
      view_.clearRows();
      rowCount_ = 0;
    }
    view_.addRow(row.columns());
    ++rowCount_;
    ++rowsShown_;
  }
  save(row);
}

void DebugMonitor::save(const DebugRow& row) {
  if (!saving()) return;
  if (file_.write(row.saveBlock())) return;
  // A full disk must not pass for a growing file.
  const int error = errno;
  const std::string path = file_.path();
  closeSaveFile();
  prompter_.message(fileErrorMessage(error, path));
}

std::optional<DebugVariant> debugVariantFor(const Configuration& cfg) {
  if (cfg.kind().hasSerialDebug() || cfg.FeatureV233B) return DebugVariant::Serial;
  if (cfg.kind().isEthernet()) return DebugVariant::Ethernet;
  return std::nullopt;
}

}  // namespace tarvex
