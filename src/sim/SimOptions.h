#pragma once

#include <CLI/CLI.hpp>

#include "SimGateway.h"

namespace tarvex::sim {

// Every command-line option of the simulator, filling the one options struct.
// Help shows the defaults, the type codes and the frame codes.
void addSimOptions(CLI::App& app, SimOptions& options);

// The help's closing part: type code to gateway kind and the frame codes the
// serial fault options accept.
std::string simHelpFooter();

}  // namespace tarvex::sim
