#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "UploadData.h"
#include "config/Configuration.h"

namespace tarvex::serial {

// What a valid download reply carries.
struct DownloadReply {
  std::array<uint8_t, 8> deviceInfo{};  // of a 0x01 reply
  uint8_t e1 = 0, e2 = 0;               // of an error reply
};

// Download variant: the reply code when the reply is valid, otherwise 0.
// Accepts 0x01 (device information), the acknowledgements of 0x03, 0x10,
// 0x14, 0x21, 0x30 and the error replies 0x81, 0x83, 0x90, 0xA1, 0xB0.
int parseReply(std::string_view bytes, DownloadReply& kept);

// How the upload reads replies for a configuration.
struct UploadReplyRules {
  bool featureV244 = false;      // type code 5 is valid
  bool longSubnetBlock = false;  // 0x04 replies carry 22 block bytes
  bool longProfibusForm = false; // 0x31 replies carry three bytes
  int subnet = -1;               // the subnet asked for; -1 any
};
UploadReplyRules uploadRulesFor(const Configuration& cfg);

// Upload variant: the reply code when the reply is valid, otherwise 0; what
// a valid reply carries is stored into collected.
int parseReply(std::string_view bytes, const UploadReplyRules& rules, UploadData& collected);

}  // namespace tarvex::serial
