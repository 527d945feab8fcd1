/*
 * Encodes and decodes the fixed 68-byte reply a gateway sends to a search request.
 * encodeSearchReply writes the header and then each field at its offset. decodeSearchReply pads or
 * cuts a datagram to 68 bytes and turns its fields into the six display texts of a list row. In
 * direct mode the serial and model are fixed rather than read from the reply.
 */
#include "SearchReply.h"

#include <algorithm>
#include <cstdio>

#include "EthernetFrame.h"
#include "NetTexts.h"

namespace tarvex::net {
namespace {

// Field offsets of the search reply.
constexpr size_t kModelAt = 8;
constexpr size_t kFirmwareMajorAt = 24;
constexpr size_t kFirmwareMinorAt = 26;
constexpr size_t kMacAt = 28;
constexpr size_t kIpAt = 36;
constexpr size_t kRemoteAt = 64;

}  // namespace

std::string encodeSearchReply(const SearchReplyFields& f) {
  // The length word counts only the body: 68 - 8 = 60.
  std::string r = frameHeader(kCommandSearch, kSearchReplySize - 8);
  r.resize(kSearchReplySize, '\0');
  writeU32(r, kModelAt, f.modelCode);
  writeU16(r, kFirmwareMajorAt, f.firmwareMajor);
  writeU16(r, kFirmwareMinorAt, f.firmwareMinor);
  std::copy(f.mac.begin(), f.mac.end(), r.begin() + std::ptrdiff_t(kMacAt));
  std::copy(f.ipAddress.begin(), f.ipAddress.end(), r.begin() + std::ptrdiff_t(kIpAt));
  writeU32(r, kRemoteAt, f.remoteConfigAllowed ? 1 : 0);
  return r;
}

std::optional<DiscoveredDevice> decodeSearchReply(std::string_view datagram, SearchMode mode,
                                                  int serial) {
  // Direct mode has no minimum length, so a 4-byte datagram carrying the search command still
  // makes a row whose fields are all zero.
  if (mode == SearchMode::Broadcast && datagram.size() < 16) return std::nullopt;
  // A zero-filled reply buffer of 68 bytes: longer datagrams are cut, shorter
  // ones read as zero beyond their end.
  std::string reply(datagram.substr(0, kSearchReplySize));
  reply.resize(kSearchReplySize, '\0');
  if (!startsWithCommand(reply, kCommandSearch)) return std::nullopt;

  DiscoveredDevice d;
  char buf[64];
  if (mode == SearchMode::Broadcast) {
    // %2d pads a one-digit serial with a space, so 7 becomes " 7".
    std::snprintf(buf, sizeof buf, "%2d", serial);
    d.SerialNumber = buf;
    d.Model = readU32(reply, kModelAt) == kSupportedTypeCode ? texts::SupportedModel : texts::UnsupportedModel;
  } else {
    d.SerialNumber = "1";
    d.Model = texts::SupportedModel;
  }
  d.IpAddress = dottedText(reply, kIpAt);
  auto u8 = [&reply](size_t i) { return unsigned(uint8_t(reply[i])); };
  std::snprintf(buf, sizeof buf, "%02x-%02x-%02x-%02x-%02x-%02x", u8(kMacAt), u8(kMacAt + 1), u8(kMacAt + 2),
                u8(kMacAt + 3), u8(kMacAt + 4), u8(kMacAt + 5));
  d.MacAddress = buf;
  // Each half is a big-endian 16-bit word, so major 2 and minor 15 show as "2.15".
  d.FirmwareVersion =
      std::to_string(readU16(reply, kFirmwareMajorAt)) + "." + std::to_string(readU16(reply, kFirmwareMinorAt));
  // Only exactly 1 allows remote configuration; 2 or any other value reads as forbidden.
  d.RemoteConfigAllowed = readU32(reply, kRemoteAt) == 1;
  d.RemoteConfiguration = d.RemoteConfigAllowed ? texts::RemoteAllowed : texts::RemoteForbidden;
  return d;
}

}  // namespace tarvex::net
