#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/BigEndian.h"

namespace tarvex::net {

// Every Ethernet exchange: 4-byte big-endian command, 4-byte big-endian body
// length, then the body.
inline constexpr uint32_t kCommandSearch = 3;
inline constexpr uint32_t kCommandReadConfiguration = 5;
inline constexpr uint32_t kCommandWriteConfiguration = 6;
inline constexpr uint32_t kCommandRestart = 10;

// The restart command carries this word as its body; the gateway ignores any other.
inline constexpr std::string_view kRestartPassword = "Velmorak";

inline constexpr uint16_t kGatewayPort = 18801;
inline constexpr uint16_t kSearchLocalPort = 10002;

inline constexpr int kSearchReceiveTimeoutMs = 350;
inline constexpr int kSearchTickMs = 300;
inline constexpr int kExchangeTimeoutMs = 1000;
// Long enough for any local network; a refused connection returns at once.
inline constexpr int kConnectTimeoutMs = 3000;

inline constexpr size_t kConfigurationMessageSize = 1272;

using tarvex::readU16;
using tarvex::readU32;
using tarvex::writeU16;
using tarvex::writeU32;

inline constexpr size_t kFrameHeaderSize = 8;

// The 8-byte header of a message.
std::string frameHeader(uint32_t command, uint32_t bodyLength);
// True when the bytes start with the 4-byte command code.
bool startsWithCommand(std::string_view bytes, uint32_t command);

std::string searchRequest();
std::string uploadRequest();
std::string restartCommand();

// Dotted-decimal IPv4 text to its four bytes, first octet first; anything
// that is not four numbers 0..255 gives FF FF FF FF, as the platform's
// address conversion does for an invalid text.
std::array<uint8_t, 4> ipv4Bytes(std::string_view text);
// "%d.%d.%d.%d" of four bytes.
std::string dottedText(std::string_view bytes, size_t offset);
bool isLoopbackAddress(std::string_view text);

}  // namespace tarvex::net
