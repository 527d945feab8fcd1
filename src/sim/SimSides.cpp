#include "SimSides.h"

#include <iostream>

namespace tarvex::sim {

void addSideOptions(CLI::App&) {}

bool startSides(SimGateway& gateway) {
  if (gateway.options.serial || gateway.options.ethernet) {
    std::cerr << "tarvex-gateway-sim: this build has no serial or Ethernet side yet" << std::endl;
    return false;
  }
  return true;
}

}  // namespace tarvex::sim
