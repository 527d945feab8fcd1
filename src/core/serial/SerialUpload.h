#pragma once

#include <functional>
#include <string>

#include "SerialLink.h"
#include "UploadData.h"
#include "config/Configuration.h"
#include "config/SessionState.h"
#include "prompt/Prompter.h"

namespace tarvex::serial {

// The dialog "上载配置" without its window: opening opens the port, each press
// of "上载" reads the gateway's configuration and, when every read succeeded,
// makes it the current configuration.
class SerialUpload {
 public:
  // startNewDocument is called once the uploaded configuration is ready,
  // before it replaces cfg (the GUI starts a new document there).
  SerialUpload(Configuration& cfg, SessionState& state, SerialLink& link, Prompter& prompter,
               ProgressSink& progress, std::function<void()> startNewDocument = {});

  bool open();
  // The "上载" button; true when the upload completed and cfg holds its result.
  bool upload();
  bool canUpload() const { return enabled_; }
  void leave() { link_.close(); }

 private:
  struct Failed {};
  void fail(const std::string& message);
  // A failed reply check while reading the blocks also clears the status and rows.
  void failCheck(const std::string& message);
  std::string exchange(const std::string& request, const std::string& timeoutMessage, int waitLimitMs,
                       size_t minFrameBytes = 0);
  void readFieldbus(GatewayKind kind);
  void readSubnet(int subnet, bool fourSubnets);
  void readInputClear(Configuration& target);
  void readProfibusCfgData(Configuration& target);

  Configuration& cfg_;
  SessionState& state_;
  SerialLink& link_;
  Prompter& prompter_;
  ProgressSink& progress_;
  std::function<void()> startNewDocument_;
  bool enabled_ = false;
  UploadData data_;
};

}  // namespace tarvex::serial
