#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/Configuration.h"
#include "config/FunctionCodes.h"

namespace tarvex {

// Subnet 1..4 that a tree label stands for ("子网", "子网1", "子网Ⅰ" → 1 …); 0 for none.
int subnetOfLabel(std::string_view label);

// Top-level labels for the gateway kind, in order.
std::vector<std::string> topLevelLabels(const Configuration& cfg);

// Tree label of a command by its FunctionCode text; empty when the code has
// no tree item.
std::string_view commandLabel(std::string_view functionCode);

// Title of the dialog that lists kFunctionCodes; picking an entry that is not
// polled keeps the dialog open.
inline constexpr const char* kChooseCommandTitle = "选择命令";

}  // namespace tarvex
