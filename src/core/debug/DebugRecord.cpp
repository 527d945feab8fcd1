/*
 * Converts gateway debug transactions between their byte layouts and DebugRecord, for serial reads
 * and Ethernet datagrams. It also gives the list texts for status, exception code and data. The
 * decoders cut the input to the record buffer size and check every offset before reading. They
 * return nullopt rather than a partial record. The encoders build the same layouts from the
 * gateway's side.
 */
#include "DebugRecord.h"

#include <array>
#include <cstdio>

#include "text/BigEndian.h"
#include "text/Numbers.h"

namespace tarvex {
namespace {

// The cast through unsigned char makes bytes 0x80..0xFF read as 128..255 rather than negative.
// Callers check the offset before calling.
int byteAt(std::string_view bytes, size_t offset) { return static_cast<unsigned char>(bytes[offset]); }


// The serial header is status, slave, two start bytes and the data count, 5 bytes in all. An
// Ethernet record has 20 header bytes, and its exception code is the fourth data byte.
constexpr size_t kSerialHeader = 5;
constexpr size_t kEthernetHeader = 20;
constexpr size_t kEthernetExceptionByte = 23;

}  // namespace

// Byte 0 is the status, and 0xFF ends the record there with every other field left at its default.
// The bytes 00 05 00 0A 02 AA BB give status 0, slave 5, start from bytes 2-3, n = 2 and the data
// AA BB.
std::optional<DebugRecord> decodeSerialRecord(std::string_view bytes) {
  bytes = bytes.substr(0, kSerialRecordBuffer);
  if (bytes.empty()) return std::nullopt;
  DebugRecord r;
  r.status = byteAt(bytes, 0);
  if (r.status == kStatusNothing) return r;
  // 0xFF is handled above, so any other status above 3 is rejected here.
  if (r.status > kStatusTimeout || bytes.size() < kSerialHeader) return std::nullopt;
  r.slave = byteAt(bytes, 1);
  r.start = readU16(bytes, 2);
  const size_t n = static_cast<size_t>(byteAt(bytes, 4));
  // Example: n = 4 with only 7 bytes read gives 5 + 4 = 9 > 7, so the result is nullopt.
  if (kSerialHeader + n > bytes.size()) return std::nullopt;
  r.data = std::string(bytes.substr(kSerialHeader, n));
  // The exception code is the first data byte, so an exception with n = 0 is rejected.
  if (r.status == kStatusException) {
    if (n < 1) return std::nullopt;
    r.exceptionCode = byteAt(bytes, kSerialHeader);
  }
  return r;
}

// The length byte is at offset 7, the port index at 11, the status at 15, the slave at 17, the
// start at 18-19 and the data from 20. A length byte of 16 gives n = 4, which needs 24 bytes.
std::optional<DebugRecord> decodeEthernetRecord(std::string_view bytes) {
  bytes = bytes.substr(0, kEthernetRecordBuffer);
  if (bytes.size() < kEthernetHeader) return std::nullopt;
  const int lengthByte = byteAt(bytes, 7);
  // The length byte counts 12 bytes before the data, so values below 12 are rejected.
  if (lengthByte < 12) return std::nullopt;
  const size_t n = static_cast<size_t>(lengthByte - 12);
  if (kEthernetHeader + n > bytes.size()) return std::nullopt;
  DebugRecord r;
  r.status = byteAt(bytes, 15);
  if (r.status > kStatusTimeout) return std::nullopt;
  r.portIndex = byteAt(bytes, 11);
  r.slave = byteAt(bytes, 17);
  r.start = readU16(bytes, 18);
  r.data = std::string(bytes.substr(kEthernetHeader, n));
  if (r.status == kStatusException) {
    // The code sits at byte 23 and needs at least 24 bytes, which holds when the length byte is
    // 16.
    if (kEthernetExceptionByte >= bytes.size()) return std::nullopt;
    r.exceptionCode = byteAt(bytes, kEthernetExceptionByte);
  }
  return r;
}

// A status of 0xFF sends the status byte alone. A timeout sends the header with a count of 0. An
// exception sends its code as the single data byte. Data is cut to 255 bytes so the count fits in
// one byte.
std::string encodeSerialRecord(const DebugRecord& record) {
  std::string out(1, static_cast<char>(record.status & 0xFF));
  if (record.status == kStatusNothing) return out;
  std::string data = record.data.substr(0, 255);
  if (record.status == kStatusException) data = std::string(1, static_cast<char>(record.exceptionCode & 0xFF));
  if (record.status == kStatusTimeout) data.clear();
  out.push_back(static_cast<char>(record.slave & 0xFF));
  appendU16(out, static_cast<uint16_t>(record.start));
  out.push_back(static_cast<char>(data.size()));
  return out + data;
}

std::string encodeEthernetRecord(const DebugRecord& record) {
  // 255 - 12 = 243 bytes at most, so that 12 plus the data size still fits the length byte the
  // decoder reads.
  std::string data = record.data.substr(0, 255 - 12);
  // Three zeros and then the code place the code at byte 20 + 3 = 23.
  if (record.status == kStatusException) data = std::string{0, 0, 0, static_cast<char>(record.exceptionCode & 0xFF)};
  if (record.status == kStatusTimeout) data.clear();
  std::string out;
  // decodeEthernetRecord never reads this first word.
  appendU32(out, 14);
  appendU32(out, static_cast<uint32_t>(12 + data.size()));
  // This padding lands the port index at byte 11, the status at 15, the slave at 17 and the start
  // at 18.
  out.append(3, '\0');
  out.push_back(static_cast<char>(record.portIndex & 0xFF));
  out.append(3, '\0');
  out.push_back(static_cast<char>(record.status & 0xFF));
  out.push_back('\0');
  out.push_back(static_cast<char>(record.slave & 0xFF));
  appendU16(out, static_cast<uint16_t>(record.start));
  return out + data;
}

// A status outside 0..3, including 0xFF, gives an empty text.
std::string debugStatusText(int status) {
  static const std::array<const char*, 4> texts{"响应正确", "响应异常", "响应错误", "响应超时"};
  return status >= 0 && status < 4 ? texts[static_cast<size_t>(status)] : "";
}

std::string serialExceptionText(int code) {
  static const std::array<const char*, 7> texts{"02 (不合法数据地址)", "03 (不合法数据)", "04 (从机设备故障)",
                                                "05 (确认)", "06 (从机设备忙碌)", "07 (否定)",
                                                "08 (内存奇偶校验错误)"};
  // Codes 2..8 get their own texts; every other code, 1 included, gets the "01" text.
  if (code >= 2 && code <= 8) return texts[static_cast<size_t>(code - 2)];
  return "01 (不合法功能代码)";
}

std::string debugDataText(std::string_view bytes) {
  return hexBytesText(bytes);
}

}  // namespace tarvex
