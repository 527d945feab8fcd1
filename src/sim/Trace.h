#pragma once

#include <string_view>

#include "SimGateway.h"

namespace tarvex::sim {

// With --verbose, one line on stderr for every frame or datagram:
// "serial <- ReadDeviceInfo: 01 00 01".
void trace(const SimOptions& options, std::string_view side, bool received, std::string_view name,
           std::string_view bytes);

// Names of what travels, for the trace.
const char* serialFrameName(std::string_view frame);
const char* ethernetCommandName(std::string_view message);
const char* debugDatagramName(std::string_view datagram);

}  // namespace tarvex::sim
