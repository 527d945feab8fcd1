/*
 * Builds the simulator's command line with CLI11: addSimOptions binds each option straight into a
 * SimOptions field, including the nested serial-side and Ethernet fault structs, and range or
 * membership checks reject bad values while parsing. The help footer is generated rather than
 * written out: it walks type codes 1 to 8 through GatewayKind and lists every entry of the serial
 * frame code table, so it follows those tables when they change. addSimOptions must run before the
 * app parses, because parsing writes into the struct it was given.
 */
#include "SimOptions.h"

#include <sstream>

#include "TarvexVersion.h"
#include "config/GatewayKind.h"
#include "serial/Frame.h"

namespace tarvex::sim {
namespace {

// The checks run in this order, so a kind that answers more than one predicate gets the first
// matching text; a kind matching none is reported as Profibus.
std::string kindText(GatewayKind kind) {
  if (kind.isDeviceNet()) return "DeviceNet";
  if (kind.isFourSubnet()) return "four Modbus subnets, no fieldbus";
  if (kind.isEthernet()) return "Ethernet";
  return "Profibus";
}

}  // namespace

std::string simHelpFooter() {
  std::ostringstream out;
  out << "Type codes (--type-code), as the gateway reports them:\n";
  for (int code = 1; code <= 8; ++code) {
    const GatewayKind kind = GatewayKind::fromTypeCode(code);
    out << "  " << code << "  DeviceType " << kind.deviceType() << "  " << kindText(kind) << "\n";
  }
  out << "Frame codes the --serial-silent, --serial-wrong-sum and --serial-refuse options accept\n"
         "(hexadecimal 0x10 or 10h, or decimal 16; any other code is refused):\n";
  // Each table row is formatted into this fixed buffer; code 16 prints as "  0x10  " followed by
  // its name.
  char line[64];
  for (const serial::FrameCodeName& f : serial::kFrameCodes) {
    std::snprintf(line, sizeof line, "  0x%02x  %s\n", static_cast<unsigned>(f.code), f.name);
    out << line;
  }
  out << "Pass --serial, --ethernet or both.";
  return out.str();
}

void addSimOptions(CLI::App& app, SimOptions& o) {
  // Makes the help show each bound field's starting value, so the SimOptions initializers appear
  // as the documented defaults.
  app.option_defaults()->always_capture_default();
  app.set_version_flag("--version", std::string("tarvex-gateway-sim ") + TARVEX_VERSION);
  app.footer(simHelpFooter());

  app.add_flag("--serial", o.serial, "serve the serial configuration protocol on a new pseudo-terminal or --port");
  app.add_option("--port", o.serialPort, "serial device to use instead of a new pseudo-terminal");
  app.add_option("--baud", o.baud, "serial baud rate")->check(CLI::Range(300, 115200));
  app.add_flag("--ethernet", o.ethernet, "serve search and TCP transfers on --bind");
  app.add_option("--bind", o.bind, "loopback address to listen on");
  app.add_option("--type-code", o.typeCode, "gateway type code 1..8 (table below)")->check(CLI::Range(1, 8));
  app.add_option("--firmware", o.firmware, "firmware version major.minor");
  app.add_option("--model-code", o.modelCode, "model code");
  app.add_option("--mac", o.mac, "MAC address");
  // --remote has no bound variable, so its help default is given by hand; any value other than
  // "on" turns the switch off, and the membership check lets only on and off through.
  app.add_option("--remote", [&o](const CLI::results_t& r) { o.remote = r[0] == "on"; return true; },
                 "remote configuration switch on|off")
      ->check(CLI::IsMember({"on", "off"}))
      ->default_str("on");
  app.add_option("--gateways", o.gateways, "answer the search as N gateways")->check(CLI::Range(1, 16));
  app.add_flag("--debug", o.debug,
               "stream debug records: the serial port carries the debug stream at 115200 baud, "
               "the Ethernet side answers on UDP 18802");
  app.add_flag("--verbose", o.verbose, "print every frame and datagram received and sent (hex, with its name) on stderr");

  // The three code lists collect several values each as raw strings; nothing here checks that they
  // name a frame code.
  SerialSideOptions& s = o.serialSide;
  app.add_option("--serial-silent", s.silent, "serial: frame codes left without a reply (0x10 or 16)");
  app.add_option("--serial-wrong-sum", s.wrongSum, "serial: frame codes answered with a wrong sum");
  app.add_option("--serial-refuse", s.refuse, "serial: frame codes answered with an error reply (E1 1)");
  app.add_option("--serial-refuse-command", s.refuseCommand,
                 "serial: K:E1:E2, the AddCommand at position K gets an error reply with E1, E2");
  app.add_option("--serial-stored", s.storedFile, "serial: *.chg the gateway holds when it starts");
  app.add_option("--serial-turnaround", s.turnaroundMs, "serial: milliseconds between request and reply")
      ->check(CLI::Range(0, 10000));
  app.add_option("--serial-slow-halves", s.slowHalvesMs,
                 "serial: send every reply in two halves this many ms apart (0: at once)")
      ->check(CLI::Range(0, 10000));

  EthernetFaults& e = o.ethernetFaults;
  app.add_flag("--no-search-reply", e.noSearchReply, "do not answer the device search");
  app.add_option("--tcp-fault", e.tcp, "fault of the TCP transfers: none, refuse, no-answer, wrong-ack, close, short")
      ->check(CLI::IsMember({"none", "refuse", "no-answer", "wrong-ack", "close", "short"}));
}

}  // namespace tarvex::sim
