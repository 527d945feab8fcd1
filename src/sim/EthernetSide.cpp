/*
 * Starts the network side in a fixed order: the UDP search responder, then the TCP transfer
 * server, then the debug stream when debug is on. Every object is a child of the application. The
 * first failure prints its reason and returns false; listeners already started stay up.
 */
#include "EthernetSide.h"

#include <QCoreApplication>
#include <iostream>

#include "DebugStreams.h"
#include "EthernetService.h"
#include "net/EthernetFrame.h"

namespace tarvex::sim {
bool startEthernetSide(SimGateway& gateway) {
  if (!net::isLoopbackAddress(gateway.options.bind)) {
    std::cerr << "tarvex-gateway-sim: --bind must be a loopback address (127.x.y.z)" << std::endl;
    return false;
  }
  auto* search = new SearchResponder(gateway.options, gateway.options.ethernetFaults, QCoreApplication::instance());
  if (!search->listen()) {
    std::cerr << "tarvex-gateway-sim: cannot listen on UDP " << gateway.options.bind << ":18801: " << search->errorText() << std::endl;
    return false;
  }
  // Under the refuse fault no TCP listener exists, so connection attempts are refused.
  if (gateway.options.ethernetFaults.tcp != "refuse") {
    auto* transfers = new TransferServer(gateway, gateway.options.ethernetFaults, QCoreApplication::instance());
    if (!transfers->listen()) {
      std::cerr << "tarvex-gateway-sim: cannot listen on TCP " << gateway.options.bind << ":18801: " << transfers->errorText() << std::endl;
      return false;
    }
  }
  if (gateway.options.debug && !startEthernetDebugStream(gateway, QCoreApplication::instance())) return false;
  std::cout << "ethernet: " << gateway.options.bind << std::endl;
  return true;
}

}  // namespace tarvex::sim
