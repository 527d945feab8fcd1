#pragma once

#include <string>

#include "config/Configuration.h"

namespace tarvex::sim {

// Identity and switches of the simulated gateway, from the command line.
struct SimOptions {
  bool serial = false;
  std::string serialPort;  // empty: create a pseudo-terminal
  int baud = 19200;
  bool ethernet = false;
  std::string bind = "127.0.0.1";
  int typeCode = 5;             // 1..8, DeviceType + 1
  std::string firmware = "4.0";  // major.minor
  int modelCode = 30718;
  std::string mac = "00-1a-2b-3c-4d-5e";
  bool remote = true;
  int gateways = 1;
  bool debug = false;
};

// What one simulated gateway keeps: its identity and the configuration that
// was last downloaded into it; serial and Ethernet sides share it.
struct SimGateway {
  SimOptions options;
  Configuration stored;
};

}  // namespace tarvex::sim
