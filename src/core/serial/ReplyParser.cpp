/*
 * Checks replies from the gateway and takes out what they carry. The download variant accepts
 * device information, write acknowledgements and error replies. The upload variant stores read
 * replies into UploadData, indexed by the subnet byte. Both return the reply code, or 0 for
 * anything rejected, so callers only compare the result with the code they expect. A frame is
 * accepted when its Length byte at offset 1 has the expected value and sumMatches holds over
 * Length + 3 bytes.
 */
#include "ReplyParser.h"

#include "BlockCodec.h"
#include "Frame.h"

namespace tarvex::serial {
namespace {

// Length byte equal to the given value and the sum in its place.
bool isFrame(std::string_view b, size_t length) {
  return b.size() >= 2 && byteAt(b, 1) == length && sumMatches(b, length + 3);
}

bool validSubnet(std::string_view b, const UploadReplyRules& rules) {
  const int s = byteAt(b, 2);
  return s < static_cast<int>(kSubnetCount) && (rules.subnet < 0 || rules.subnet == s);
}

// Copies the eight bytes from offset 2 to offset 9.
void copyInfo(std::string_view b, std::array<uint8_t, 8>& info) {
  for (size_t i = 0; i < info.size(); ++i) info[i] = byteAt(b, i + 2);
}

}  // namespace

int parseReply(std::string_view b, DownloadReply& kept) {
  if (b.size() < 3) return 0;
  const uint8_t code = byteAt(b, 0);
  switch (code) {
    case ReadDeviceInfo:
      if (!isFrame(b, 8)) return 0;
      copyInfo(b, kept.deviceInfo);
      return code;
    case WriteSubnetParams:
    case AddCommand:
    case ClearCommands:
    case WriteDeviceNetParams:
    case WriteProfibusParams:
      // An acknowledgement is taken when its Length byte is 0 and byte 2 echoes the request code;
      // no sum is checked.
      return byteAt(b, 1) == 0 && byteAt(b, 2) == code ? code : 0;
    case ReadDeviceInfo | kErrorBit:
    case WriteSubnetParams | kErrorBit:
    case AddCommand | kErrorBit:
    case WriteDeviceNetParams | kErrorBit:
    case WriteProfibusParams | kErrorBit:
      // Error replies carry two detail bytes at offsets 2 and 3. They are kept for the caller,
      // which tests e1 after a failed AddCommand.
      if (!isFrame(b, 2)) return 0;
      kept.e1 = byteAt(b, 2);
      kept.e2 = byteAt(b, 3);
      return code;
    default:
      return 0;
  }
}

// subnet stays -1 here; readSubnet sets it for each subnet it reads.
UploadReplyRules uploadRulesFor(const Configuration& cfg) {
  UploadReplyRules rules;
  rules.featureV244 = cfg.FeatureV244;
  rules.longSubnetBlock = usesLongSubnetBlock(cfg);
  rules.longProfibusForm = cfg.kind().hasLongProfibusBlock() || cfg.FeatureV233B;
  return rules;
}

int parseReply(std::string_view b, const UploadReplyRules& rules, UploadData& collected) {
  if (b.size() < 3) return 0;
  const uint8_t code = byteAt(b, 0);
  switch (code) {
    case ReadDeviceInfo:
      // Type code 5 in the first information byte is refused unless FeatureV244 is set.
      if (!isFrame(b, 8) || (byteAt(b, 2) == 5 && !rules.featureV244)) return 0;
      copyInfo(b, collected.deviceInfo);
      return code;
    case ReadSubnetParams: {
      // Block bytes start at offset 3, after the code, Length and subnet bytes. The short form's
      // Length of 14 is the subnet byte plus the 13 block bytes.
      const size_t blockBytes = rules.longSubnetBlock ? 22 : 13;
      // The long block is taken by its sum alone, whatever its Length byte says.
      const bool valid = rules.longSubnetBlock ? sumMatches(b, 26) : isFrame(b, 14);
      if (!valid || !validSubnet(b, rules)) return 0;
      collected.subnetBlocks[byteAt(b, 2)] = std::string(b.substr(3, blockBytes));
      return code;
    }
    case ReadCommandCount:
      if (!isFrame(b, 3) || !validSubnet(b, rules)) return 0;
      // The count is big-endian; bytes 0x01 0x02 give 258.
      collected.commandCounts[byteAt(b, 2)] = byteAt(b, 3) * 256 + byteAt(b, 4);
      return code;
    case ReadCommandPacket: {
      const size_t length = byteAt(b, 1);
      // After the subnet byte come 12-byte entries, each led by its command number. Length 25
      // gives (25 - 1) / 12 = 2 entries, at offsets 3 and 15, and leftover bytes short of an entry
      // are ignored.
      if (!sumMatches(b, length + 3) || length < 1 || !validSubnet(b, rules)) return 0;
      auto& entries = collected.commands[byteAt(b, 2)];
      for (size_t e = 0; e < (length - 1) / 12; ++e) {
        const size_t at = 3 + e * 12;
        const uint8_t number = byteAt(b, at);
        if (number >= kMaxCommands) continue;  // no such command slot
        CommandEntry entry{};
        for (size_t i = 0; i < kCommandEntryBytes; ++i) entry[i] = byteAt(b, at + 1 + i);
        // A later entry with the same number overwrites an earlier one.
        entries[number] = entry;
      }
      return code;
    }
    case ReadDeviceNetParams:
      if (!isFrame(b, 4)) return 0;
      // DeviceNet replies have no subnet byte, so the four bytes start at offset 2.
      collected.fieldbus = std::string(b.substr(2, 4));
      return code;
    case ReadProfibusParams:
      if (rules.longProfibusForm) {
        // The long form is not checked beyond having its three bytes.
        if (b.size() < 5) return 0;
        collected.fieldbus = std::string(b.substr(2, 3));
      } else {
        if (!isFrame(b, 2)) return 0;
        collected.fieldbus = std::string(b.substr(2, 2));
      }
      return code;
    case ReadDeviceInfo | kErrorBit:
    case ReadCommandCount | kErrorBit:
      // These error replies are only checked as frames; their detail bytes are not kept.
      return isFrame(b, 2) ? code : 0;
    default:
      return 0;
  }
}

}  // namespace tarvex::serial
