#pragma once

#include "config/Configuration.h"
#include "config/SessionState.h"
#include "prompt/Prompter.h"

namespace tarvex::net {

// The road the "下载配置" and "上载配置" commands take: the Ethernet gateway
// goes through the device search and TCP, every other kind through the serial
// port.
enum class TransferRoad { Serial, Ethernet };
TransferRoad transferRoad(const Configuration& cfg);

// The download goes on only when the gateway picked in the last search allows
// remote configuration; otherwise the refusal is shown and false returned.
// Both roads ask it: the Ethernet one after its search, the serial one before
// its dialog.
bool downloadAllowed(const SessionState& state, Prompter& prompter);

}  // namespace tarvex::net
