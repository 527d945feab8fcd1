#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/Configuration.h"

namespace tarvex::sim {

// Fault switches and pacing of the serial side.
struct SerialSideOptions {
  std::vector<std::string> silent, wrongSum, refuse;  // frame codes, "0x10" or "16"
  std::string refuseCommand;                          // K:E1:E2
  std::string storedFile;                             // *.chg the gateway holds at start
  int turnaroundMs = 3;
  int slowHalvesMs = 0;
};

// Faults the Ethernet side can inject on request.
struct EthernetFaults {
  bool noSearchReply = false;
  // none, refuse (no TCP listener), no-answer, wrong-ack, close (without
  // data), short (a reply cut after its header).
  std::string tcp = "none";
};

// Identity and switches of the simulated gateway, from the command line.
struct SimOptions {
  bool serial = false;
  std::string serialPort;  // empty: create a pseudo-terminal
  int baud = 19200;
  bool ethernet = false;
  std::string bind = "127.0.0.1";
  int typeCode = 5;              // 1..8, DeviceType + 1
  std::string firmware = "4.0";  // major.minor
  int modelCode = 30718;
  std::string mac = "00-1a-2b-3c-4d-5e";
  bool remote = true;
  int gateways = 1;
  bool debug = false;
  bool verbose = false;
  SerialSideOptions serialSide;
  EthernetFaults ethernetFaults;
};

// What one simulated gateway keeps: its identity and the configuration that
// was last downloaded into it; serial and Ethernet sides share it.
struct SimGateway {
  SimOptions options;
  Configuration stored;
  std::array<uint8_t, 0x8000> memory{};  // memory image: input from 0x0000, output from 0x4000
};

}  // namespace tarvex::sim
