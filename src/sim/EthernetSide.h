#pragma once

#include <CLI/CLI.hpp>

#include "SimGateway.h"

namespace tarvex::sim {

void addEthernetOptions(CLI::App& app);
// Listens on the bound loopback address, prints "ethernet: ADDR".
bool startEthernetSide(SimGateway& gateway);

}  // namespace tarvex::sim
