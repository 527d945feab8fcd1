/*
 * Routes the download and upload commands to the Ethernet or serial dialogs by the configuration's
 * transfer road. On Ethernet the device search comes first, and a cancelled search stops the
 * transfer.
 */
#include "TransferDispatch.h"

#include "net/TransferDispatch.h"

namespace tarvex::app {

void dispatchDownload(const Configuration& cfg, const SessionState& session, TransferDialogs& dialogs,
                      Prompter& prompter) {
  if (net::transferRoad(cfg) == net::TransferRoad::Ethernet) {
    if (!dialogs.searchDevices()) return;
    if (net::downloadAllowed(session, prompter)) dialogs.netDownload();
    return;
  }
  // The serial road checks the permission straight away, with no search.
  if (net::downloadAllowed(session, prompter)) dialogs.serialDownload();
}

void dispatchUpload(const Configuration& cfg, TransferDialogs& dialogs) {
  if (net::transferRoad(cfg) == net::TransferRoad::Ethernet) {
    if (dialogs.searchDevices()) dialogs.netUpload();
    return;
  }
  dialogs.serialUpload();
}

}  // namespace tarvex::app
