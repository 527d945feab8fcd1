#pragma once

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

// A search reply as one list row, or nothing when the datagram is not one.
// Only the first 68 bytes count; missing bytes read as zero. Broadcast mode
// skips datagrams shorter than 16 bytes. serial: the row's running number in
// its tick (broadcast mode).
std::optional<DiscoveredDevice> decodeSearchReply(std::string_view datagram, SearchMode mode,
                                                  int serial);

}  // namespace tarvex::net
