#pragma once

#include <string>
#include <string_view>

#include "config/Configuration.h"

namespace tarvex::net {

// The 1272-byte write message (command 6): Ethernet settings, subnets 1 and 2
// with their commands. ByteCount is not part of it.
std::string buildDownloadMessage(const Configuration& cfg);

// Reads a configuration message (the reply to command 5; from offset 8 on it
// has the layout of the write message) into cfg. Missing bytes read as zero,
// at most 2048 bytes count, a command count above 48 keeps 48. Returns false
// and leaves cfg unchanged when the commands name more distinct slaves than a
// subnet has nodes.
bool decodeConfigurationMessage(std::string_view reply, Configuration& cfg);

// True when the message's subnet 1 is generic, so that the Ethernet options
// travel in place of the DNS addresses (a FeatureV312 gateway).
bool carriesEthernetOptions(std::string_view message);

}  // namespace tarvex::net
