#pragma once

#include "config/Configuration.h"
#include "config/SessionState.h"
#include "prompt/Prompter.h"

namespace tarvex::app {

// The dialogs that "下载配置" and "上载配置" lead to; the GUI shows them.
class TransferDialogs {
 public:
  virtual ~TransferDialogs() = default;
  // Device search; false when it ended with Cancel.
  virtual bool searchDevices() = 0;
  virtual void netDownload() = 0;
  virtual void netUpload() = 0;
  virtual void serialDownload() = 0;
  virtual void serialUpload() = 0;
};

// Ethernet gateways go through the search and TCP, every other kind through
// the serial port; a gateway that forbids remote configuration gets the
// message and nothing is sent. The session is read after the search, which
// sets RemoteConfigAllowed.
void dispatchDownload(const Configuration& cfg, const SessionState& session, TransferDialogs& dialogs,
                      Prompter& prompter);
void dispatchUpload(const Configuration& cfg, TransferDialogs& dialogs);

}  // namespace tarvex::app
