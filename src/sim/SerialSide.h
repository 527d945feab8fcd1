#pragma once

#include <CLI/CLI.hpp>

#include "SimGateway.h"

namespace tarvex::sim {

void addSerialOptions(CLI::App& app);
// Opens the pseudo-terminal (or the given port), prints "serial: PATH".
bool startSerialSide(SimGateway& gateway);

}  // namespace tarvex::sim
