// tarvex-gateway-sim: the gateway side of every protocol, for demos and tests.
#include <sys/socket.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <iostream>

#include "SimGateway.h"
#include "SimSides.h"
#include "TarvexVersion.h"

namespace {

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

  CLI::App app{"Tarvex simulated gateway"};
  app.set_version_flag("--version", "tarvex-gateway-sim " TARVEX_VERSION, "print the program name and version, then exit");
  app.add_flag("--serial", o.serial, "serve the serial configuration protocol");
  app.add_option("--port", o.serialPort, "serial device to use instead of a new pseudo-terminal");
  app.add_option("--baud", o.baud, "serial baud rate")->check(CLI::Range(300, 115200));
  app.add_flag("--ethernet", o.ethernet, "serve search, TCP transfers and debug streams");
  app.add_option("--bind", o.bind, "loopback address to listen on");
  app.add_option("--type-code", o.typeCode, "gateway type code 1..8")->check(CLI::Range(1, 8));
  app.add_option("--firmware", o.firmware, "firmware version major.minor");
  app.add_option("--model-code", o.modelCode, "model code");
  app.add_option("--mac", o.mac, "MAC address");
  app.add_option("--remote", [&o](const CLI::results_t& r) { o.remote = r[0] == "on"; return true; },
                 "remote configuration switch on|off")
      ->check(CLI::IsMember({"on", "off"}));
  app.add_option("--gateways", o.gateways, "answer the search as N gateways")->check(CLI::Range(1, 16));
  app.add_flag("--debug", o.debug, "stream debug records");
  tarvex::sim::addSideOptions(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }

  gateway.stored.DeviceType = tarvex::GatewayKind::fromTypeCode(o.typeCode).deviceType();
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return 1;
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);
  QSocketNotifier quitNotifier(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&quitNotifier, &QSocketNotifier::activated, &qtApp, &QCoreApplication::quit);

  if (!tarvex::sim::startSides(gateway)) return 1;
  return qtApp.exec();
}
