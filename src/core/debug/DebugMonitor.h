#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DebugRow.h"
#include "DebugSaveFile.h"
#include "config/Configuration.h"
#include "prompt/Prompter.h"
#include "transport/Clock.h"

namespace tarvex {

// The list of the monitor dialog.
class DebugMonitorView {
 public:
  virtual ~DebugMonitorView() = default;
  virtual void clearRows() = 0;
  // Appends the row and scrolls it into view.
  virtual void addRow(const std::vector<std::string>& columns) = 0;
};

// What both variants share: the list with its 150-row clearing, pause,
// saving and the timer. The front end calls tick() every timerIntervalMs()
// while that is above 0.
class DebugMonitor {
 public:
  DebugMonitor(DebugVariant variant, Prompter& prompter, DebugMonitorView& view, Clock& clock);
  virtual ~DebugMonitor() = default;
  DebugMonitor(const DebugMonitor&) = delete;
  DebugMonitor& operator=(const DebugMonitor&) = delete;

  DebugVariant variant() const { return variant_; }
  // Opens the transport; false when it cannot be used (the dialog closes).
  virtual bool open() = 0;
  virtual void tick() = 0;
  // "发送"; true when the write went out to the gateway.
  virtual bool send(const std::string& addressText, const std::string& dataText) = 0;
  // "退出": stops the stream and closes the transport and the save file.
  virtual void quit() = 0;

  // 0 while the timer is stopped.
  int timerIntervalMs() const { return timerRunning_ ? interval_ : 0; }

  // "暂停显示" / "继续显示".
  void togglePause();
  bool paused() const { return paused_; }
  const char* pauseButtonText() const { return paused_ ? "继续显示" : "暂停显示"; }

  // "保存内容" / "停止保存". chooseFile shows the save dialog and returns the
  // path, or an empty text when the user cancelled it.
  void toggleSaving(const std::function<std::string()>& chooseFile);
  // Saving into the given file without asking (the flag is the answer).
  bool startSaving(const std::string& path);
  bool saving() const { return saving_ && file_.isOpen(); }
  const char* saveButtonText() const { return saving() ? "停止保存" : "保存内容"; }

  // Rows shown since the list was last cleared.
  int rowCount() const { return rowCount_; }
  // Records shown in all (for leaving after a number of rows).
  long long rowsShown() const { return rowsShown_; }

 protected:
  enum class Placement { Normal, EvenWhenPaused, Always };
  // Shows the row as the placement allows, then saves it when saving.
  void present(const DebugRow& row, Placement placement);
  void startTimer() { timerRunning_ = true; }
  void stopTimer() { timerRunning_ = false; }
  void closeSaveFile();

  Prompter& prompter_;
  DebugMonitorView& view_;
  Clock& clock_;

 private:
  void save(const DebugRow& row);

  DebugVariant variant_;
  int interval_;
  bool timerRunning_ = false;
  bool paused_ = false;
  bool saving_ = false;
  int rowCount_ = 0;
  long long rowsShown_ = 0;
  DebugSaveFile file_;
};

inline constexpr int kMaxRowsBeforeClearing = 150;

// The variant the gateway kind talks; none for kinds without a debug stream
// (the dialog then stays empty).
std::optional<DebugVariant> debugVariantFor(const Configuration& cfg);

}  // namespace tarvex
