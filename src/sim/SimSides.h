#pragma once

#include <CLI/CLI.hpp>

#include "SimGateway.h"

namespace tarvex::sim {

// Fault switches and other options of the serial and Ethernet sides.
void addSideOptions(CLI::App& app);

// Starts the sides the options ask for; prints "serial: PATH" and
// "ethernet: ADDR" once each answers. False when one cannot start.
bool startSides(SimGateway& gateway);

}  // namespace tarvex::sim
