// Serial replies of any length and content: both reply checks and the upload decoding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "serial/BlockDecoder.h"
#include "serial/ReplyParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks the configuration's rules, the rest is the reply.
  const uint8_t pick = data[0];
  const std::string_view reply(reinterpret_cast<const char*>(data + 1), size - 1);

  tarvex::serial::DownloadReply kept;
  tarvex::serial::parseReply(reply, kept);

  tarvex::serial::UploadReplyRules rules;
  rules.featureV244 = pick & 1;
  rules.longSubnetBlock = pick & 2;
  rules.longProfibusForm = pick & 4;
  rules.subnet = (pick >> 3) % 5 - 1;
  tarvex::serial::UploadData collected;
  // Whatever the reply leaves, it is also taken as device information and fieldbus bytes.
  for (size_t i = 0; i < collected.deviceInfo.size() && i < reply.size(); ++i)
    collected.deviceInfo[i] = static_cast<uint8_t>(reply[i]);
  collected.fieldbus = std::string(reply.substr(0, 4));
  tarvex::serial::parseReply(reply, rules, collected);
  collected.commandCounts[pick % 4] = static_cast<int>(size) * 7;

  tarvex::Configuration cfg;
  cfg.DeviceType = pick % 8;
  cfg.FeatureV244 = pick & 16;
  cfg.FeatureV300 = pick & 32;
  cfg.FeatureV233A = pick & 64;
  tarvex::ResetConfiguration(cfg);
  tarvex::serial::decodeUpload(collected, cfg);
  return 0;
}
