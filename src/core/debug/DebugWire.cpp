#include "DebugWire.h"

#include "text/BigEndian.h"

namespace tarvex {
namespace {

std::string streamingDatagram(uint8_t marker) {
  std::string out;
  appendU32(out, 14);
  appendU32(out, 8);
  out.append(4, static_cast<char>(marker));
  appendU32(out, 0);
  return out;
}

constexpr uint32_t kStartMarker = 0xEAEAEAEA;
constexpr uint32_t kStopMarker = 0xF0F0F0F0;

}  // namespace

std::string debugStartDatagram() { return streamingDatagram(0xEA); }

std::string debugStopDatagram() { return streamingDatagram(0xF0); }

std::string debugAckDatagram() {
  std::string out;
  appendU32(out, 16);
  appendU32(out, 4);
  appendU32(out, 0);
  return out;
}

std::string debugWriteDatagram(uint16_t address, std::string_view bytes) {
  std::string out;
  appendU32(out, 16);
  appendU32(out, static_cast<uint32_t>(bytes.size() + 6));
  appendU32(out, 1);
  appendU16(out, address);
  out += bytes;
  return out;
}

std::string serialDebugWriteCommand(uint16_t address, std::string_view bytes) {
  std::string out{0x01, static_cast<char>(address >> 8), static_cast<char>(address & 0xFF),
                  static_cast<char>(bytes.size() & 0xFF)};
  out += bytes.substr(0, 255);
  return out;
}

std::optional<DebugRequest> parseDebugDatagram(std::string_view d) {
  if (d.size() < 12) return std::nullopt;
  const uint32_t command = readU32(d, 0);
  const uint32_t length = readU32(d, 4);
  if (length > d.size() - 8) return std::nullopt;
  std::string_view body = d.substr(8, length);
  if (command == 14 && body.size() >= 4) {
    if (readU32(body, 0) == kStartMarker) return DebugRequest{DebugRequest::Start, 0, {}};
    if (readU32(body, 0) == kStopMarker) return DebugRequest{DebugRequest::Stop, 0, {}};
    return std::nullopt;
  }
  if (command != 16 || body.size() < 4) return std::nullopt;
  if (readU32(body, 0) == 0) return DebugRequest{DebugRequest::Ack, 0, {}};
  if (readU32(body, 0) != 1 || body.size() < 6) return std::nullopt;
  const uint16_t address = readU16(body, 4);
  return DebugRequest{DebugRequest::Write, address, std::string(body.substr(6))};
}

std::optional<DebugRequest> SerialDebugRequestReader::next() {
  while (!pending_.empty()) {
    const unsigned char first = static_cast<unsigned char>(pending_[0]);
    if (first == 0x00) {
      pending_.erase(0, 1);
      return DebugRequest{DebugRequest::Ack, 0, {}};
    }
    if (first != 0x01) {
      pending_.erase(0, 1);
      continue;
    }
    if (pending_.size() < 4) return std::nullopt;
    const size_t n = static_cast<unsigned char>(pending_[3]);
    if (pending_.size() < 4 + n) return std::nullopt;
    const uint16_t address = readU16(pending_, 1);
    DebugRequest r{DebugRequest::Write, address, pending_.substr(4, n)};
    pending_.erase(0, 4 + n);
    return r;
  }
  return std::nullopt;
}

}  // namespace tarvex
