#include "SearchReply.h"

#include <cstdio>

#include "EthernetFrame.h"
#include "NetTexts.h"

namespace tarvex::net {

std::optional<DiscoveredDevice> decodeSearchReply(std::string_view datagram, SearchMode mode,
                                                  int serial) {
  if (mode == SearchMode::Broadcast && datagram.size() < 16) return std::nullopt;
  // A zero-filled reply buffer of 68 bytes: longer datagrams are cut, shorter
  // ones read as zero beyond their end.
  std::string reply(datagram.substr(0, kSearchReplySize));
  reply.resize(kSearchReplySize, '\0');
  if (!startsWithCommand(reply, kCommandSearch)) return std::nullopt;

  DiscoveredDevice d;
  char buf[64];
  if (mode == SearchMode::Broadcast) {
    std::snprintf(buf, sizeof buf, "%2d", serial);
    d.SerialNumber = buf;
    d.Model = readU32(reply, 8) == kSupportedTypeCode ? texts::SupportedModel : texts::UnsupportedModel;
  } else {
    d.SerialNumber = "1";
    d.Model = texts::SupportedModel;
  }
  d.IpAddress = dottedText(reply, 36);
  auto u8 = [&reply](size_t i) { return unsigned(uint8_t(reply[i])); };
  std::snprintf(buf, sizeof buf, "%02x-%02x-%02x-%02x-%02x-%02x", u8(28), u8(29), u8(30), u8(31),
                u8(32), u8(33));
  d.MacAddress = buf;
  d.FirmwareVersion = std::to_string(readU16(reply, 24)) + "." + std::to_string(readU16(reply, 26));
  d.RemoteConfigAllowed = readU32(reply, 64) == 1;
  d.RemoteConfiguration = d.RemoteConfigAllowed ? texts::RemoteAllowed : texts::RemoteForbidden;
  return d;
}

}  // namespace tarvex::net
