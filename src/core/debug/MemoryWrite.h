#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarvex {

// Bytes to write into the gateway's output memory.
struct MemoryWrite {
  uint16_t address = 0;
  std::string bytes;
  bool operator==(const MemoryWrite&) const = default;
};

// What the two edits hold when the monitor opens.
inline constexpr const char* kInitialAddressText = "4000";
inline constexpr const char* kInitialDataText = "00 01 02 03";

inline constexpr uint16_t kWritableFirst = 0x4000;
inline constexpr uint16_t kWritableLast = 0x406F;

// The checks of "发送" on the two edits, in their order; on refusal the
// message to show.
struct MemoryWriteInput {
  std::optional<MemoryWrite> write;
  std::string message;
};
MemoryWriteInput parseMemoryWrite(std::string addressText, std::string dataText);

}  // namespace tarvex
