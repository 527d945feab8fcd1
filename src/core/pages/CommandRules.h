#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/PropertyPage.h"

namespace tarvex {

// Counts a command's data count may take; nullopt when the count is fixed at
// "1" (function codes 5 and 6).
std::optional<ValueRange> dataCountRange(const Configuration& cfg, std::string_view functionCode);

// Where a command's mapping may start, by gateway kind and direction.
std::vector<ValueRange> mapAreas(const Configuration& cfg, std::string_view functionCode);

// "CRC" for RTU, "LRC" for ASCII; the stored text for anything else.
std::string checkTypeFor(const CONFIG& subnet, const std::string& stored);

// The protocol address a PLC-style start address stands for, by function
// code; nullopt when the value does not look like one.
std::optional<long long> plcToProtocolAddress(std::string_view functionCode, long long value);

// Function codes a command can be created with (the tree's supported list).
bool isSupportedFunctionCode(std::string_view functionCode);

}  // namespace tarvex
