/*
 * Picks the transfer road from the configuration's kind, and before a download checks the
 * remote-configuration flag stored in the session.
 */
#include "TransferDispatch.h"

#include "NetTexts.h"

namespace tarvex::net {

TransferRoad transferRoad(const Configuration& cfg) {
  return cfg.kind().isEthernet() ? TransferRoad::Ethernet : TransferRoad::Serial;
}

bool downloadAllowed(const SessionState& state, Prompter& prompter) {
  if (state.Gateway.RemoteConfigAllowed) return true;
  prompter.message(texts::RemoteConfigForbidden);
  return false;
}

}  // namespace tarvex::net
