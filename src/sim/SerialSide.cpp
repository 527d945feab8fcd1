#include "SerialSide.h"

#include <iostream>

namespace tarvex::sim {

void addSerialOptions(CLI::App&) {}

bool startSerialSide(SimGateway&) {
  std::cerr << "tarvex-gateway-sim: no serial side in this build" << std::endl;
  return false;
}

}  // namespace tarvex::sim
