#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvex {

inline constexpr uint16_t kDebugUdpPort = 18802;
inline constexpr uint16_t kDebugLocalPort = 10002;
inline constexpr int kDebugSerialBaud = 115200;

// Datagrams the monitor sends to the gateway.
std::string debugStartDatagram();
std::string debugStopDatagram();
std::string debugAckDatagram();
std::string debugWriteDatagram(uint16_t address, std::string_view bytes);
// Serial: the acknowledgement byte and the write command.
inline constexpr char kSerialDebugAck = '\0';
std::string serialDebugWriteCommand(uint16_t address, std::string_view bytes);

// What the gateway makes of a datagram from the monitor.
struct DebugRequest {
  enum Kind { Start, Stop, Ack, Write } kind = Ack;
  uint16_t address = 0;
  std::string bytes;  // Write only
};
std::optional<DebugRequest> parseDebugDatagram(std::string_view datagram);

// The gateway's serial input in debug mode: acknowledgement bytes and write
// commands, as they trickle in.
class SerialDebugRequestReader {
 public:
  void feed(std::string_view bytes) { pending_ += bytes; }
  // The next complete request; bytes that start no request are dropped.
  std::optional<DebugRequest> next();

 private:
  std::string pending_;
};

}  // namespace tarvex
