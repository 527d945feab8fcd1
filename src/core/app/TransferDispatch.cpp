#include "TransferDispatch.h"

#include "net/NetTexts.h"

namespace tarvex::app {

void dispatchDownload(const Configuration& cfg, const SessionState& session, TransferDialogs& dialogs,
                      Prompter& prompter) {
  if (cfg.DeviceType == 4) {
    if (!dialogs.searchDevices()) return;
    if (session.Gateway.RemoteConfigAllowed)
      dialogs.netDownload();
    else
      prompter.message(net::texts::RemoteConfigForbidden);
    return;
  }
  if (session.Gateway.RemoteConfigAllowed)
    dialogs.serialDownload();
  else
    prompter.message(net::texts::RemoteConfigForbidden);
}

void dispatchUpload(const Configuration& cfg, TransferDialogs& dialogs) {
  if (cfg.DeviceType == 4) {
    if (dialogs.searchDevices()) dialogs.netUpload();
    return;
  }
  dialogs.serialUpload();
}

}  // namespace tarvex::app
