#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "config/Configuration.h"

namespace tarvex {

// Subnet 1..4 that a tree label stands for ("子网", "子网1", "子网Ⅰ" → 1 …); 0 for none.
int subnetOfLabel(std::string_view label);

// Top-level labels for the gateway kind, in order.
std::vector<std::string> topLevelLabels(const Configuration& cfg);

// Tree label of a command by its FunctionCode text; empty when the code has
// no tree item.
std::string_view commandLabel(std::string_view functionCode);

// One entry of the "选择命令" list.
struct CommandChoice {
  const char* codeText;  // "01 " …
  const char* name;      // "读线圈状态" …
  int code;              // 1 … 16
  bool supported;        // picking an unsupported entry keeps the dialog open
  // What the list shows: the code text followed by the name.
  std::string text() const { return std::string(codeText) + name; }
};

inline constexpr const char* kChooseCommandTitle = "选择命令";
extern const std::array<CommandChoice, 14> kCommandChoices;

}  // namespace tarvex
