#include "EthernetSide.h"

#include <iostream>

namespace tarvex::sim {

void addEthernetOptions(CLI::App&) {}

bool startEthernetSide(SimGateway&) {
  std::cerr << "tarvex-gateway-sim: no Ethernet side in this build" << std::endl;
  return false;
}

}  // namespace tarvex::sim
