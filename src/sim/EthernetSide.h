#pragma once

#include "SimGateway.h"

namespace tarvex::sim {

// Listens on the bound loopback address, prints "ethernet: ADDR".
bool startEthernetSide(SimGateway& gateway);

}  // namespace tarvex::sim
