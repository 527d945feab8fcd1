#include "SimSides.h"

#include "EthernetSide.h"
#include "SerialSide.h"
#include "debug/DebugWire.h"

namespace tarvex::sim {

bool startSides(SimGateway& gateway) {
  // The debug stream runs at its fixed line settings.
  if (gateway.options.debug) gateway.options.baud = kDebugSerialBaud;
  if (gateway.options.serial && !startSerialSide(gateway)) return false;
  if (gateway.options.ethernet && !startEthernetSide(gateway)) return false;
  return true;
}

}  // namespace tarvex::sim
