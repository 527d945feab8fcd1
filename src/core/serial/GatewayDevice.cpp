/*
 * Simulates the gateway's side of the protocol. answer takes one request frame, applies the
 * configured faults, checks length and sum, and passes the data bytes to handle, which dispatches
 * by code. Writes are decoded into the referenced Configuration through the BlockDecoder
 * functions. Reads are answered by building frames from that configuration with BlockCodec and
 * relabeling them with withCode. The device also keeps per-subnet block lengths, the Profibus
 * block length and the input clear byte, so a read repeats the shape of the last write.
 */
#include "GatewayDevice.h"

#include <algorithm>

#include "BlockCodec.h"
#include "BlockDecoder.h"
#include "Frame.h"
#include "config/OptionWords.h"

namespace tarvex::serial {
namespace {

constexpr uint8_t kUnknownRequest = 1;
constexpr uint8_t kBadFrame = 2;
constexpr uint8_t kOutOfRange = 4;

std::string ack(uint8_t code) { return buildFrame(code); }
// Error replies built here carry E2 0.
std::string refuse(uint8_t code, uint8_t e1) { return buildErrorReply(code, e1, 0); }

}  // namespace

GatewayDevice::GatewayDevice(Configuration& stored, int typeCode, int major, int minor)
    : stored_(stored), typeCode_(typeCode), major_(major), minor_(minor) {
  const GatewayKind kind = GatewayKind::fromTypeCode(typeCode);
  // Until a subnet block is written, each subnet reads back in the length its type code implies.
  longBlock_.fill(kind.hasLongSubnetBlock());
  longProfibus_ = kind.hasLongProfibusBlock();
}

std::optional<std::string> GatewayDevice::answer(std::string_view request) {
  // A request shorter than code, length and sum gets no reply.
  if (request.size() < 3) return std::nullopt;
  const uint8_t code = byteAt(request, 0);
  if (faults.silentCodes.count(code)) return std::nullopt;
  const bool wellFormed = request.size() == announcedFrameLength(request) && sumMatches(request, request.size());
  std::string reply;
  // The refusal fault is checked before the frame is validated, so a refused code gets E1 1 even
  // when malformed. The wrong-sum fault then applies to whatever reply was built.
  if (faults.refusedCodes.count(code)) reply = refuse(code, kUnknownRequest);
  else if (!wellFormed) reply = refuse(code, kBadFrame);
  else reply = handle(code, request.substr(2, request.size() - 3));
  if (faults.wrongSumCodes.count(code)) reply.back() = static_cast<char>(byteAt(reply, reply.size() - 1) + 1);
  return reply;
}

std::string GatewayDevice::handle(uint8_t code, std::string_view d) {
  const auto subnetOf = [&](size_t need) -> int {
    // Gives the subnet number only when at least need data bytes arrived and the first is below
    // kSubnetCount; otherwise -1.
    return d.size() >= need && byteAt(d, 0) < kSubnetCount ? byteAt(d, 0) : -1;
  };
  switch (code) {
    case ReadDeviceInfo: {
      // The reply has eight data bytes: type code, major, minor, then zeros.
      std::string info(8, '\0');
      info[0] = static_cast<char>(typeCode_);
      info[1] = static_cast<char>(major_);
      info[2] = static_cast<char>(minor_);
      return buildFrame(code, info);
    }
    case WriteSubnetParams: {
      const int s = subnetOf(1);
      if (s < 0 || (d.size() != 14 && d.size() != 23)) return refuse(code, kOutOfRange);
      // The length written is remembered so that ReadSubnetParams answers in the same length.
      longBlock_[static_cast<size_t>(s)] = d.size() == 23;
      decodeSubnetParams(d.substr(1), stored_.Subnets[static_cast<size_t>(s)], true);
      return ack(code);
    }
    case ReadSubnetParams: {
      const int s = subnetOf(1);
      if (s < 0) return refuse(code, kOutOfRange);
      return withCode(buildSubnetBlock(stored_, s, longBlock_[static_cast<size_t>(s)]), code);
    }
    case AddCommand: return addCommand(d);
    case ClearCommands: {
      const int s = subnetOf(3);
      if (s < 0 || byteAt(d, 1) != 0x55 || byteAt(d, 2) != 0xAA) return refuse(code, kOutOfRange);
      CONFIG& c = stored_.Subnets[static_cast<size_t>(s)];
      // Only the counts are reset; command slots keep their contents until overwritten.
      c.CommandCount = 0;
      c.NodeCount = 0;
      return ack(code);
    }
    case ReadCommandCount: {
      const int s = subnetOf(1);
      if (s < 0) return refuse(code, kOutOfRange);
      const int count = stored_.Subnets[static_cast<size_t>(s)].CommandCount;
      // The reply holds the subnet, then the count as high and low byte.
      return buildFrame(code, std::string{static_cast<char>(s), static_cast<char>(count / 256),
                                          static_cast<char>(count % 256)});
    }
    case ReadCommandPacket: {
      const int s = subnetOf(2);
      if (s < 0) return refuse(code, kOutOfRange);
      return commandPacket(s, byteAt(d, 1));
    }
    case WriteDeviceNetParams:
      if (d.size() != 4) return refuse(code, kOutOfRange);
      decodeDeviceNetParams(d, stored_.Fieldbus);
      return ack(code);
    case ReadDeviceNetParams: {
      const std::string block = buildDeviceNetBlock(stored_);
      return withCode(block, code);
    }
    case WriteProfibusParams:
      if (d.size() != 2 && d.size() != 3) return refuse(code, kOutOfRange);
      longProfibus_ = d.size() == 3;
      decodeProfibusParams(d, stored_);
      return ack(code);
    case ReadProfibusParams: {
      // A copy with FeatureV300 off and DeviceType 3 or 1 makes buildProfibusBlock answer with
      // byte-count codes, in the length last written.
      Configuration shape = stored_;
      shape.FeatureV300 = false;  // answer with the byte-count codes
      shape.DeviceType = longProfibus_ ? 3 : 1;
      return withCode(buildProfibusBlock(shape), code);
    }
    case WriteInputClear:
      if (d.size() != 1) return refuse(code, kOutOfRange);
      inputClear_ = byteAt(d, 0);
      return ack(code);
    case ReadInputClear: return buildFrame(code, std::string(1, static_cast<char>(inputClear_)));
    case WriteProfibusCfgData: {
      if (d.size() != 9) return refuse(code, kOutOfRange);
      // The count byte is capped at 8. A count of 0 switches the stored mode to ByByteCount.
      const size_t n = std::min<size_t>(byteAt(d, 0), 8);
      stored_.Fieldbus.LengthByteOrConfigMode = n != 0 ? words::ByConfigData : words::ByByteCount;
      stored_.Fieldbus.TransactionOrConfigData = profibusConfigText(d.substr(1, n));
      return ack(code);
    }
    case ReadProfibusCfgData: return withCode(buildProfibusCfgDataFrame(stored_), code);
    default: return refuse(code, kUnknownRequest);
  }
}

std::string GatewayDevice::addCommand(std::string_view d) {
  if (d.size() != 13 || byteAt(d, 0) >= kSubnetCount || byteAt(d, 1) >= kMaxCommands)
    return refuse(AddCommand, kOutOfRange);
  const int index = byteAt(d, 1);
  // The fault's chosen index gets an error reply with the fault's own E1 and E2.
  if (index == faults.refusedCommandIndex) return buildErrorReply(AddCommand, faults.refusalE1, faults.refusalE2);
  CONFIG& c = stored_.Subnets[byteAt(d, 0)];
  CommandEntry entry{};
  std::copy_n(d.begin() + 2, kCommandEntryBytes, entry.begin());
  ModbusCommand command = decodeCommandEntry(entry, stored_.usesWordMapping());
  if (!attachToNode(c, command)) return refuse(AddCommand, 3);  // no room for another slave
  ModbusCommand& slot = c.Commands[static_cast<size_t>(index)];
  if (command.WordMapping.empty()) command.WordMapping = slot.WordMapping;
  // Unlike decodeUpload, the command goes to the index it names, and CommandCount grows to cover
  // it, so writing only index 5 makes the count 6.
  slot = command;
  if (index >= c.CommandCount) c.CommandCount = index + 1;
  return ack(AddCommand);
}

std::string GatewayDevice::commandPacket(int s, int packet) {
  const CONFIG& c = stored_.Subnets[static_cast<size_t>(s)];
  const int perPacket = GatewayKind::fromTypeCode(typeCode_).commandsPerPacket();
  std::string data(1, static_cast<char>(s));
  // Packet p holds commands from p times perPacket up to one before (p+1) times perPacket,
  // stopping at CommandCount. With 3 per packet and 7 commands, packet 2 holds only command 6, and
  // a packet past the end holds just the subnet byte.
  for (int i = packet * perPacket; i < std::min<int>(c.CommandCount, (packet + 1) * perPacket); ++i) {
    const std::string frame = buildCommandFrame(stored_, s, i);
    data += frame.substr(3, 12);  // command number and the 11 entry bytes
  }
  return buildFrame(ReadCommandPacket, data);
}

}  // namespace tarvex::serial
