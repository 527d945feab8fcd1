#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "config/Records.h"

namespace tarvex::serial {

inline constexpr size_t kCommandEntryBytes = 11;
using CommandEntry = std::array<uint8_t, kCommandEntryBytes>;

// What an upload collected from the gateway, cleared at the start of every upload.
struct UploadData {
  std::array<uint8_t, 8> deviceInfo{};
  // The four DeviceNet bytes or the two or three Profibus bytes; empty when not read.
  std::string fieldbus;
  // Per subnet: the block bytes from frame byte 3 on (13 or 22); empty when not read.
  std::array<std::string, kSubnetCount> subnetBlocks;
  std::array<int, kSubnetCount> commandCounts{};
  // Per subnet: the entries by command number (entry bytes 1..11).
  std::array<std::array<std::optional<CommandEntry>, kMaxCommands>, kSubnetCount> commands{};

  int typeCode() const { return deviceInfo[0]; }
  int gatewayVersion() const { return deviceInfo[1] * 10 + deviceInfo[2]; }
};

}  // namespace tarvex::serial
