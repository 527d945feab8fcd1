#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "config/Configuration.h"

namespace tarvex::serial {

// Faults a simulated gateway can be told to make.
struct GatewayFaults {
  std::set<uint8_t> silentCodes;     // request codes left without a reply
  std::set<uint8_t> wrongSumCodes;   // request codes answered with a wrong sum
  std::set<uint8_t> refusedCodes;    // request codes answered with an error reply (E1 1)
  int refusedCommandIndex = -1;      // AddCommand position answered with E1, E2 below
  uint8_t refusalE1 = 0, refusalE2 = 0;
};

// The gateway's side of the serial configuration protocol: answers one
// request frame at a time and keeps what is written in a configuration.
class GatewayDevice {
 public:
  // typeCode 1..8 (DeviceType + 1); firmware major and minor.
  GatewayDevice(Configuration& stored, int typeCode, int major, int minor);

  // The reply to one whole request frame; nothing when the gateway stays silent.
  std::optional<std::string> answer(std::string_view request);

  GatewayFaults faults;

 private:
  std::string handle(uint8_t code, std::string_view data);
  std::string addCommand(std::string_view data);
  std::string commandPacket(int subnet, int packet);

  Configuration& stored_;
  int typeCode_;
  int major_, minor_;
  std::array<bool, kSubnetCount> longBlock_{};
  bool longProfibus_ = false;
  uint8_t inputClear_ = 1;
};

}  // namespace tarvex::serial
