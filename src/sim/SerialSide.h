#pragma once

#include "SimGateway.h"

namespace tarvex::sim {

// Opens the pseudo-terminal (or the given port), prints "serial: PATH".
bool startSerialSide(SimGateway& gateway);

}  // namespace tarvex::sim
