#pragma once

#include <utility>
#include <vector>

#include "Configuration.h"

namespace tarvex {

// Every model flag by its name in the file, in file order.
const std::vector<std::pair<const char*, bool Configuration::*>>& featureFlags();

}  // namespace tarvex
