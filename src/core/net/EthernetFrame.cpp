/*
 * Builds and inspects the frames every Ethernet exchange uses, and converts between dotted IPv4
 * text and raw bytes. frameHeader writes the command word and the body-length word big-endian. The
 * search and read requests are that header with an empty body, and the restart command adds the
 * restart word as its body. startsWithCommand looks only at the first word, so a reply's length
 * word is not consulted.
 */
#include "EthernetFrame.h"

#include <charconv>

namespace tarvex::net {

std::string frameHeader(uint32_t command, uint32_t bodyLength) {
  std::string h(kFrameHeaderSize, '\0');
  writeU32(h, 0, command);
  writeU32(h, 4, bodyLength);
  return h;
}

bool startsWithCommand(std::string_view bytes, uint32_t command) {
  return bytes.size() >= 4 && readU32(bytes, 0) == command;
}

std::string searchRequest() { return frameHeader(kCommandSearch, 0); }

std::string uploadRequest() { return frameHeader(kCommandReadConfiguration, 0); }

std::string restartCommand() {
  return frameHeader(kCommandRestart, uint32_t(kRestartPassword.size())) + std::string(kRestartPassword);
}

std::array<uint8_t, 4> ipv4Bytes(std::string_view text) {
  std::array<uint8_t, 4> out{0xFF, 0xFF, 0xFF, 0xFF};
  std::array<uint8_t, 4> parsed{};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (p == end || *p != '.') return out;
      ++p;
    }
    if (p == end || *p < '0' || *p > '9') return out;
    unsigned value = 0;
    auto [next, ec] = std::from_chars(p, end, value);
    if (ec != std::errc() || value > 255 || next - p > 3) return out;
    parsed[size_t(i)] = uint8_t(value);
    p = next;
  }
  return p == end ? parsed : out;
}

std::string dottedText(std::string_view b, size_t o) {
  return std::to_string(uint8_t(b[o])) + "." + std::to_string(uint8_t(b[o + 1])) + "." +
         std::to_string(uint8_t(b[o + 2])) + "." + std::to_string(uint8_t(b[o + 3]));
}

bool isLoopbackAddress(std::string_view text) {
  auto bytes = ipv4Bytes(text);
  return bytes[0] == 127;
}

}  // namespace tarvex::net
