// tarvex-gateway-sim: the gateway side of every protocol, for demos and tests.
#include <sys/socket.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <iostream>

#include "SimGateway.h"
#include "SimOptions.h"
#include "SimSides.h"

namespace {

// Self-pipe: the signal handler writes one byte to end 1, and a QSocketNotifier on end 0 quits the
// event loop outside signal context.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
  char c = 1;
  [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &c, 1);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication qtApp(argc, argv);
  tarvex::sim::SimGateway gateway;
  tarvex::sim::SimOptions& o = gateway.options;

  CLI::App app{"Tarvex simulated gateway: the gateway side of the serial and Ethernet protocols, on loopback"};
  tarvex::sim::addSimOptions(app, o);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // app.exit prints the help, version or error; help and version return 0, and any real parse
    // error becomes exit code 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (!o.serial && !o.ethernet) {
    std::cerr << "tarvex-gateway-sim: pass --serial, --ethernet or both (--help lists every option)" << std::endl;
    return 2;
  }

  // The stored configuration starts with the device type matching --type-code, before either side
  // can answer from it.
  gateway.stored.DeviceType = tarvex::GatewayKind::fromTypeCode(o.typeCode).deviceType();
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return 1;
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);
  QSocketNotifier quitNotifier(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&quitNotifier, &QSocketNotifier::activated, &qtApp, &QCoreApplication::quit);

  // A side that fails to start ends the program with 1 before the event loop runs.
  if (!tarvex::sim::startSides(gateway)) return 1;
  return qtApp.exec();
}
