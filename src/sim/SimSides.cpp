#include "SimSides.h"

#include "EthernetSide.h"
#include "SerialSide.h"

namespace tarvex::sim {

void addSideOptions(CLI::App& app) {
  addSerialOptions(app);
  addEthernetOptions(app);
}

bool startSides(SimGateway& gateway) {
  if (gateway.options.serial && !startSerialSide(gateway)) return false;
  if (gateway.options.ethernet && !startEthernetSide(gateway)) return false;
  return true;
}

}  // namespace tarvex::sim
