#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pages/PropertyPage.h"

namespace tarvex {

// The text a row would store for `text` by its own rule (choice in the list,
// number in range, address form …), or nullopt when the row refuses it. Rules
// between rows (unique node addresses) are not looked at here.
std::optional<std::string> acceptedText(const Configuration& cfg, const Row& row, std::string_view text);

// Another node of the subnet already has this address.
bool duplicateNodeAddress(const Configuration& cfg, int subnet, int node, long long address);

}  // namespace tarvex
