#include "EthernetSide.h"

#include <QCoreApplication>
#include <iostream>

#include "DebugStreams.h"
#include "EthernetService.h"
#include "net/EthernetFrame.h"

namespace tarvex::sim {
namespace {

EthernetFaults& faults() {
  static EthernetFaults f;
  return f;
}

}  // namespace

void addEthernetOptions(CLI::App& app) {
  app.add_flag("--no-search-reply", faults().noSearchReply, "do not answer the device search");
  app.add_option("--tcp-fault", faults().tcp,
                 "fault of the TCP transfers: none, refuse, no-answer, wrong-ack, close, short")
      ->check(CLI::IsMember({"none", "refuse", "no-answer", "wrong-ack", "close", "short"}));
}

bool startEthernetSide(SimGateway& gateway) {
  if (!net::isLoopbackAddress(gateway.options.bind)) {
    std::cerr << "tarvex-gateway-sim: --bind must be a loopback address (127.x.y.z)" << std::endl;
    return false;
  }
  auto* search = new SearchResponder(gateway.options, faults(), QCoreApplication::instance());
  if (!search->listen()) {
    std::cerr << "tarvex-gateway-sim: cannot listen on UDP " << gateway.options.bind << ":18801" << std::endl;
    return false;
  }
  if (faults().tcp != "refuse") {
    auto* transfers = new TransferServer(gateway, faults(), QCoreApplication::instance());
    if (!transfers->listen()) {
      std::cerr << "tarvex-gateway-sim: cannot listen on TCP " << gateway.options.bind << ":18801" << std::endl;
      return false;
    }
  }
  if (!startEthernetDebugStream(gateway, QCoreApplication::instance())) return false;
  std::cout << "ethernet: " << gateway.options.bind << std::endl;
  return true;
}

}  // namespace tarvex::sim
