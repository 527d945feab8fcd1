#pragma once

#include "SimGateway.h"

namespace tarvex::sim {

// Starts the sides the options ask for; prints "serial: PATH" and
// "ethernet: ADDR" once each answers. False when one cannot start.
bool startSides(SimGateway& gateway);

}  // namespace tarvex::sim
