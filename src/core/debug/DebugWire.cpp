#include "DebugWire.h"

#include "net/EthernetFrame.h"

namespace tarvex {
namespace {

// The debug stream shares the framing of every Ethernet exchange: command,
// body length, body.
constexpr uint32_t kCommandDebugStream = 14;  // start or stop the stream
constexpr uint32_t kCommandDebugReply = 16;   // acknowledge a record or write memory
// Start and stop repeat one marker byte four times, then a zero word.
constexpr uint32_t kStreamBodyBytes = 8;
constexpr uint8_t kStartByte = 0xEA;
constexpr uint8_t kStopByte = 0xF0;
constexpr uint32_t kStartMarker = 0xEAEAEAEA;
constexpr uint32_t kStopMarker = 0xF0F0F0F0;
// A reply body opens with a word that tells an acknowledgement from a write;
// a write follows it with the 2-byte address and the data.
constexpr uint32_t kReplyKindBytes = 4;
constexpr uint32_t kReplyAck = 0;
constexpr uint32_t kReplyWrite = 1;
constexpr size_t kWriteHeaderBytes = kReplyKindBytes + 2;
// Serial write command: code, address high, address low, count, data; the
// count is one byte.
constexpr char kSerialWriteCode = 0x01;
constexpr size_t kSerialWriteHeaderBytes = 4;
constexpr size_t kSerialWriteMaxBytes = 255;

std::string streamingDatagram(uint8_t marker) {
  std::string out = net::frameHeader(kCommandDebugStream, kStreamBodyBytes);
  out.append(4, static_cast<char>(marker));
  appendU32(out, 0);
  return out;
}

}  // namespace

std::string debugStartDatagram() { return streamingDatagram(kStartByte); }

std::string debugStopDatagram() { return streamingDatagram(kStopByte); }

std::string debugAckDatagram() {
  std::string out = net::frameHeader(kCommandDebugReply, kReplyKindBytes);
  appendU32(out, kReplyAck);
  return out;
}

std::string debugWriteDatagram(uint16_t address, std::string_view bytes) {
  std::string out = net::frameHeader(kCommandDebugReply, static_cast<uint32_t>(bytes.size() + kWriteHeaderBytes));
  appendU32(out, kReplyWrite);
  appendU16(out, address);
  out += bytes;
  return out;
}

std::string serialDebugWriteCommand(uint16_t address, std::string_view bytes) {
  std::string out{kSerialWriteCode, static_cast<char>(address >> 8), static_cast<char>(address & 0xFF),
                  static_cast<char>(bytes.size() & 0xFF)};
  out += bytes.substr(0, kSerialWriteMaxBytes);
  return out;
}

std::optional<DebugRequest> parseDebugDatagram(std::string_view d) {
  if (d.size() < net::kFrameHeaderSize + kReplyKindBytes) return std::nullopt;
  const uint32_t command = readU32(d, 0);
  const uint32_t length = readU32(d, 4);
  if (length > d.size() - net::kFrameHeaderSize) return std::nullopt;
  std::string_view body = d.substr(net::kFrameHeaderSize, length);
  if (command == kCommandDebugStream && body.size() >= kReplyKindBytes) {
    if (readU32(body, 0) == kStartMarker) return DebugRequest{DebugRequest::Start, 0, {}};
    if (readU32(body, 0) == kStopMarker) return DebugRequest{DebugRequest::Stop, 0, {}};
    return std::nullopt;
  }
  if (command != kCommandDebugReply || body.size() < kReplyKindBytes) return std::nullopt;
  if (readU32(body, 0) == kReplyAck) return DebugRequest{DebugRequest::Ack, 0, {}};
  if (readU32(body, 0) != kReplyWrite || body.size() < kWriteHeaderBytes) return std::nullopt;
  const uint16_t address = readU16(body, kReplyKindBytes);
  return DebugRequest{DebugRequest::Write, address, std::string(body.substr(kWriteHeaderBytes))};
}

std::optional<DebugRequest> SerialDebugRequestReader::next() {
  while (!pending_.empty()) {
    const unsigned char first = static_cast<unsigned char>(pending_[0]);
    if (first == static_cast<unsigned char>(kSerialDebugAck)) {
      pending_.erase(0, 1);
      return DebugRequest{DebugRequest::Ack, 0, {}};
    }
    if (first != kSerialWriteCode) {
      pending_.erase(0, 1);
      continue;
    }
    if (pending_.size() < kSerialWriteHeaderBytes) return std::nullopt;
    const size_t n = static_cast<unsigned char>(pending_[3]);
    if (pending_.size() < kSerialWriteHeaderBytes + n) return std::nullopt;
    const uint16_t address = readU16(pending_, 1);
    DebugRequest r{DebugRequest::Write, address, pending_.substr(kSerialWriteHeaderBytes, n)};
    pending_.erase(0, kSerialWriteHeaderBytes + n);
    return r;
  }
  return std::nullopt;
}

}  // namespace tarvex
