#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/Configuration.h"

namespace tarvex {

// The *.chg object-archive layout: DeviceType, the FIELDBUS record, four CONFIG
// records with their versioned items, and the trailer from format 246 on.
// Texts are GBK in the bytes and UTF-8 in the records.

// Serialises in cfg.FileVersion's format.
std::string writeChg(const Configuration& cfg);

// Parses a whole file into a fresh configuration; nothing is returned unless
// every record and the trailer were read. Unused node and command entries are
// empty, as a file leaves them.
std::optional<Configuration> readChg(std::string_view bytes);

}  // namespace tarvex
