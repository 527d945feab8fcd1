/*
 * Maps between the configuration and tree labels: the subnet number a label stands for, the
 * top-level labels of each gateway kind, and the label a command shows.
 */
#include "TreeShape.h"

namespace tarvex {

int subnetOfLabel(std::string_view label) {
  // Each spelling produced by topLevelLabels maps back to its subnet number.
  if (label == "子网" || label == "子网1" || label == "子网Ⅰ") return 1;
  if (label == "子网2" || label == "子网Ⅱ") return 2;
  if (label == "子网3") return 3;
  if (label == "子网4") return 4;
  return 0;
}

std::vector<std::string> topLevelLabels(const Configuration& cfg) {
  switch (cfg.DeviceType) {
    case GatewayKind::FourSubnet: return {"子网1", "子网2", "子网3", "子网4"};
    case GatewayKind::Ethernet:
      // With FeatureV312 the Ethernet gateway gets one subnet instead of two.
      if (cfg.FeatureV312) return {"以太网", "子网Ⅰ"};
      return {"以太网", "子网Ⅰ", "子网Ⅱ"};
    default: return {"现场总线", "子网"};
  }
}

std::string_view commandLabel(std::string_view fc) {
  const FunctionCode* f = findPolledFunctionCode(fc);
  return f ? f->name : std::string_view{};
}

}  // namespace tarvex
