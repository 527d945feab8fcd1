#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvex {

// The two ways the monitor reaches the gateway.
enum class DebugVariant { Serial, Ethernet };

// Largest part of one serial read taken as a record.
inline constexpr size_t kSerialRecordBuffer = 200;
// Largest part of one datagram taken as a record.
inline constexpr size_t kEthernetRecordBuffer = 300;
// Serial status: the gateway has nothing to show; acknowledged only.
inline constexpr int kStatusNothing = 0xFF;
inline constexpr int kStatusCorrect = 0;
inline constexpr int kStatusException = 1;
inline constexpr int kStatusError = 2;
inline constexpr int kStatusTimeout = 3;

// One Modbus transaction as the gateway reports it.
struct DebugRecord {
  int portIndex = 0;  // Ethernet only: 0-based serial port of the gateway
  int status = 0;     // 0..3, or kStatusNothing (serial only)
  int slave = 0;
  int start = 0;
  int exceptionCode = 0;  // status 1
  std::string data;       // data bytes (status 0 and 2; status 1 carries its code here too)

  bool operator==(const DebugRecord&) const = default;
};

// A serial read (at most kSerialRecordBuffer bytes are looked at). Nothing
// for an unknown status, or when the header, the exception code or the n data
// bytes lie beyond what was read.
std::optional<DebugRecord> decodeSerialRecord(std::string_view bytes);

// A datagram (at most kEthernetRecordBuffer bytes are looked at). Nothing for
// a status outside 0..3, a length byte below 12, or data (or the exception
// code at byte 23) beyond what arrived.
std::optional<DebugRecord> decodeEthernetRecord(std::string_view bytes);

// The gateway side: the bytes it sends for a record. Serial status 1 sends
// the code as its one data byte; Ethernet status 1 puts it at byte 23.
std::string encodeSerialRecord(const DebugRecord& record);
std::string encodeEthernetRecord(const DebugRecord& record);

// Texts of the list.
std::string debugStatusText(int status);
std::string serialExceptionText(int code);
// The data column: bytes as "%02x " each.
std::string debugDataText(std::string_view bytes);

inline constexpr const char* kNoAnswerText = "该节点无响应";

}  // namespace tarvex
