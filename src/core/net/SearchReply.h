#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvex::net {

enum class SearchMode { Broadcast, Direct };

inline constexpr size_t kSearchReplySize = 68;
inline constexpr uint32_t kSupportedTypeCode = 30718;

// One row of the search list, its six texts in column order.
struct DiscoveredDevice {
  std::string SerialNumber;
  std::string Model;
  std::string IpAddress;
  std::string MacAddress;
  std::string FirmwareVersion;
  std::string RemoteConfiguration;
  bool RemoteConfigAllowed = false;

  bool operator==(const DiscoveredDevice&) const = default;
};

// What a gateway tells about itself in its search reply.
struct SearchReplyFields {
  uint32_t modelCode = kSupportedTypeCode;
  uint16_t firmwareMajor = 0;
  uint16_t firmwareMinor = 0;
  std::array<uint8_t, 6> mac{};
  std::array<uint8_t, 4> ipAddress{};
  bool remoteConfigAllowed = true;
};

// The 68-byte search reply a gateway sends.
std::string encodeSearchReply(const SearchReplyFields& fields);

// A search reply as one list row, or nothing when the datagram is not one.
// Only the first 68 bytes count; missing bytes read as zero. Broadcast mode
// skips datagrams shorter than 16 bytes. serial: the row's running number in
// its tick (broadcast mode).
std::optional<DiscoveredDevice> decodeSearchReply(std::string_view datagram, SearchMode mode,
                                                  int serial);

}  // namespace tarvex::net
