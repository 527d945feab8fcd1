#pragma once

#include <string>

#include "DownloadChecks.h"
#include "SerialLink.h"

namespace tarvex::serial {

// The dialog "下载配置" without its window: opening runs the first checks and
// opens the port, each press of "下载" runs the download sequence.
class SerialDownload {
 public:
  SerialDownload(Configuration& cfg, SessionState& state, SerialLink& link, Prompter& prompter,
                 ProgressSink& progress, DownloadChecks checks = standardDownloadChecks());

  // Dialog initialisation; false when the dialog closes again (a refused
  // check or a port that does not open).
  bool open();
  // The "下载" button; true when the download completed.
  bool download();
  // False once "设备类型不匹配!" closed the port: the button is disabled.
  bool canDownload() const { return enabled_; }
  // "退出".
  void leave() { link_.close(); }

 private:
  struct Failed {};
  void fail(const std::string& message);
  // One exchange; a time-out shows timeoutMessage and ends the download.
  std::string exchange(const std::string& request, const std::string& timeoutMessage);
  void fieldbusStep();
  void oneSubnetSteps();
  void fourSubnetSteps();
  void inputClearStep();
  void profibusCfgDataStep();

  Configuration& cfg_;
  SessionState& state_;
  SerialLink& link_;
  Prompter& prompter_;
  ProgressSink& progress_;
  DownloadChecks checks_;
  bool enabled_ = false;
  int gatewayVersion_ = 0;
};

}  // namespace tarvex::serial
