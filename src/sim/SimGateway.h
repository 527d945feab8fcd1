#pragma once

#include <array>
#include <cstdint>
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
  std::array<uint8_t, 0x8000> memory{};  // memory image: input from 0x0000, output from 0x4000
};

}  // namespace tarvex::sim
