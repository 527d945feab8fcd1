/*
 * Sets up the simulated gateway's serial side. It parses the serial fault options and the firmware
 * version, then opens either the named device or a new pseudo-terminal. Next it loads or resets
 * the stored configuration and attaches either the debug stream or a SerialServer to the
 * descriptor. Any failure before that point prints one line to standard error and returns false
 * with nothing attached. The descriptor stays open for the run, and the created objects are
 * children of the application.
 */
#include "SerialSide.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "DebugStreams.h"
#include "config/OptionWords.h"
#include "document/ChgDocument.h"
#include "serial/Frame.h"
#include "serial/GatewayDevice.h"
#include "SerialServer.h"

namespace tarvex::sim {
namespace {

// "0x10", "10h" or decimal "16".
bool parseByte(const std::string& text, uint8_t& code) {
  std::string t = text;
  int base = 10;
  // The size check keeps a bare "0x" from being read as hex with no digits.
  if (t.size() > 2 && (t.rfind("0x", 0) == 0 || t.rfind("0X", 0) == 0)) {
    t = t.substr(2);
    base = 16;
  } else if (!t.empty() && (t.back() == 'h' || t.back() == 'H')) {
    t.pop_back();
    base = 16;
  }
  char* end = nullptr;
  const long v = std::strtol(t.c_str(), &end, base);
  // strtol must consume the whole text, which must also be 0 to 255. Thus "10h" and "0x10" give
  // 16, while "256", "-1" and "1x" fail.
  if (t.empty() || *end != '\0' || v < 0 || v > 255) return false;
  code = static_cast<uint8_t>(v);
  return true;
}

bool parseCodes(const std::vector<std::string>& texts, std::set<uint8_t>& codes) {
  for (const std::string& t : texts) {
    uint8_t code = 0;
    // A number is accepted only when it names a known frame code.
    if (!parseByte(t, code) || !serial::frameCodeName(code)) {
      std::cerr << "tarvex-gateway-sim: not a frame code: " << t << " (see --help for the codes)" << std::endl;
      return false;
    }
    // Codes given twice collapse into one entry of the set.
    codes.insert(code);
  }
  return true;
}

bool parseFaults(const SerialSideOptions& o, serial::GatewayFaults& faults) {
  if (!parseCodes(o.silent, faults.silentCodes) || !parseCodes(o.wrongSum, faults.wrongSumCodes) ||
      !parseCodes(o.refuse, faults.refusedCodes))
    return false;
  if (!o.refuseCommand.empty()) {
    std::stringstream in(o.refuseCommand);
    std::string k, e1, e2;
    uint8_t vk = 0, v1 = 0, v2 = 0;
    // The text splits at its first two colons and E2 takes the rest. For example, "1:2:3" sets
    // command index 1 with refusal bytes 2 and 3.
    if (!std::getline(in, k, ':') || !std::getline(in, e1, ':') || !std::getline(in, e2) || !parseByte(k, vk) ||
        !parseByte(e1, v1) || !parseByte(e2, v2)) {
      std::cerr << "tarvex-gateway-sim: --serial-refuse-command wants K:E1:E2" << std::endl;
      return false;
    }
    faults.refusedCommandIndex = vk;
    faults.refusalE1 = v1;
    faults.refusalE2 = v2;
  }
  return true;
}

void makeRaw(int fd, int baud) {
  termios t{};
  // A descriptor that is not a terminal is left as it is.
  if (::tcgetattr(fd, &t) != 0) return;
  ::cfmakeraw(&t);
  // Rounds down to the nearest standard speed, so 20000 gives 19200; anything below 600 gives 300.
  const speed_t speed = baud >= 115200 ? B115200 : baud >= 57600 ? B57600 : baud >= 38400 ? B38400
                        : baud >= 19200 ? B19200 : baud >= 9600 ? B9600 : baud >= 4800 ? B4800
                        : baud >= 2400 ? B2400 : baud >= 1200 ? B1200 : baud >= 600 ? B600 : B300;
  ::cfsetispeed(&t, speed);
  ::cfsetospeed(&t, speed);
  ::tcsetattr(fd, TCSANOW, &t);
}

// The pseudo-terminal's master side; the PC side opens the printed path.
int openPseudoTerminal(std::string& path, int baud) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  // Any failure returns -1 and leaves the master descriptor open.
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return -1;
  const char* name = ::ptsname(master);
  if (!name) return -1;
  path = name;
  // Kept open for the whole run: the terminal stays raw (no echo) and reads
  // on the master never fail between two PC sessions.
  const int slave = ::open(name, O_RDWR | O_NOCTTY);
  // path is already set, so the caller's error line can name it.
  if (slave < 0) return -1;
  makeRaw(slave, baud);
  return master;
}

// Keeps the document's message for the simulator's own error line.
struct QuietPrompter : Prompter {
  void message(const std::string& text) override { last = text; }
  // Every question is answered no, so loading never waits for input.
  bool askYesNo(const std::string&) override { return false; }
  bool askOkCancel(const std::string&) override { return false; }
  std::string last;
};

bool parseFirmware(const std::string& text, int& major, int& minor) {
  const size_t dot = text.find('.');
  char* end = nullptr;
  major = static_cast<int>(std::strtol(text.c_str(), &end, 10));
  // A leading number is required; the minor part is read leniently and defaults to 0 with no dot.
  if (end == text.c_str()) return false;
  minor = dot == std::string::npos ? 0 : static_cast<int>(std::strtol(text.c_str() + dot + 1, nullptr, 10));
  // Both parts must fit in a byte: "3.12" gives 3 and 12, while "300.1" fails.
  return major >= 0 && major <= 255 && minor >= 0 && minor <= 255;
}

}  // namespace

bool startSerialSide(SimGateway& gateway) {
  const SimOptions& options = gateway.options;
  serial::GatewayFaults faults;
  int major = 0, minor = 0;
  if (!parseFaults(options.serialSide, faults)) return false;
  if (!parseFirmware(options.firmware, major, minor)) {
    std::cerr << "tarvex-gateway-sim: --firmware wants major.minor" << std::endl;
    return false;
  }
  std::string path = options.serialPort;
  int fd = -1;
  if (path.empty()) {
    // With no port given, a pseudo-terminal is made and path receives its name for printing.
    fd = openPseudoTerminal(path, options.baud);
  } else {
    fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd >= 0) makeRaw(fd, options.baud);
  }
  if (fd < 0) {
    // The name appears only when a device was given or the pseudo-terminal got far enough to name
    // itself.
    std::cerr << "tarvex-gateway-sim: cannot open a serial device" << (path.empty() ? "" : ": " + path) << std::endl;
    return false;
  }
  Configuration& stored = gateway.stored;
  if (!options.serialSide.storedFile.empty()) {
    SessionState state;
    QuietPrompter prompter;
    if (!openChgFile(options.serialSide.storedFile, stored, state, prompter)) {
      std::cerr << "tarvex-gateway-sim: cannot read " << options.serialSide.storedFile << ": " << prompter.last << std::endl;
      return false;
    }
    // The loaded file's device type is replaced by the one for the simulated type code.
    stored.DeviceType = GatewayKind::fromTypeCode(options.typeCode).deviceType();
  }
  // An empty bus type is taken as a configuration never filled in. It is reset to defaults, with
  // the bus type for its device type.
  if (stored.Fieldbus.BusType.empty()) {
    ResetConfiguration(stored);
    stored.Fieldbus.BusType = busTypeForDeviceType(stored.DeviceType);
  }
  // In debug mode the port carries the debug stream instead of the configuration protocol.
  if (options.debug) {
    // In debug mode the parsed faults and firmware go unused; only the stored configuration and
    // the descriptor matter.
    startSerialDebugStream(gateway, fd, QCoreApplication::instance());
    std::cout << "serial: " << path << std::endl;
    return true;
  }
  // The device works on the same stored configuration that the TCP server reads and writes.
  auto device = std::make_unique<serial::GatewayDevice>(stored, options.typeCode, major, minor);
  device->faults = faults;
  SerialPacing pacing;
  pacing.baud = options.baud;
  pacing.turnaroundMs = options.serialSide.turnaroundMs;
  pacing.slowHalvesMs = options.serialSide.slowHalvesMs;
  // The server owns the device and belongs to the application, so both live until exit.
  new SerialServer(fd, std::move(device), pacing, options, QCoreApplication::instance());
  std::cout << "serial: " << path << std::endl;
  return true;
}

}  // namespace tarvex::sim
