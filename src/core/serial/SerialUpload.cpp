/*
 * Runs one configuration upload. open opens the port, and each upload call reads the device
 * information, checks the type code, then reads fieldbus parameters, subnet blocks with their
 * command counts and packets, the input-clear setting and the Profibus configuration data. Raw
 * replies gather in data_ through the upload parseReply and are decoded into a copy of the
 * configuration only after every read has succeeded; that copy then replaces cfg_. fail and
 * failCheck throw Failed, and upload returns false with cfg_ untouched. Read rules are derived
 * from cfg_ as it was before the upload.
 */
#include "SerialUpload.h"

#include <algorithm>

#include "BlockCodec.h"
#include "BlockDecoder.h"
#include "Frame.h"
#include "ReplyParser.h"
#include "SerialSettingsMap.h"
#include "SerialTexts.h"
#include "TransferRows.h"
#include "config/OptionWords.h"
#include "text/Numbers.h"

namespace tarvex::serial {

SerialUpload::SerialUpload(Configuration& cfg, SessionState& state, SerialLink& link, Prompter& prompter,
                           ProgressSink& progress, std::function<void()> startNewDocument)
    : cfg_(cfg), state_(state), link_(link), prompter_(prompter), progress_(progress),
      startNewDocument_(std::move(startNewDocument)) {}

bool SerialUpload::open() {
  if (!link_.open(portSettingsFrom(state_.Serial), prompter_)) return false;
  enabled_ = true;
  resetRows(progress_);
  return true;
}

void SerialUpload::fail(const std::string& message) {
  prompter_.message(message);
  throw Failed{};
}

// Clears both status lines and the rows before showing the message, then ends the upload like
// fail.
void SerialUpload::failCheck(const std::string& message) {
  progress_.statusLine(0, "");
  progress_.statusLine(1, "");
  resetRows(progress_);
  fail(message);
}

std::string SerialUpload::exchange(const std::string& request, const std::string& timeoutMessage,
                                   int waitLimitMs, size_t minFrameBytes) {
  ExchangeResult r = link_.exchange(request, waitLimitMs, minFrameBytes);
  if (r.timedOut) fail(timeoutMessage);
  return r.reply;
}

bool SerialUpload::upload() {
  if (!enabled_) return false;
  resetRows(progress_);
  progress_.statusLine(0, "正在上载配置信息");
  progress_.statusLine(1, texts::PleaseWait);
  // Cleared so that blocks or commands from an earlier upload cannot mix into this one.
  data_ = UploadData{};
  // The configuration is replaced only when every read succeeded, so a
  // failure late in the upload never leaves the user with defaults.
  Configuration result = cfg_;
  try {
    const UploadReplyRules rules = uploadRulesFor(cfg_);
    const std::string info = exchange(buildFrame(ReadDeviceInfo), texts::TypeTimeout, kWaitLimitMs);
    if (parseReply(info, rules, data_) != ReadDeviceInfo)
      fail("上载出错。请检查串口选择和配置、设备是否上电、是否处于配置模式等");
    // Unlike the download, no exception is made for an Ethernet gateway under FeatureV244: any
    // other type code is a mismatch.
    const int typeCode = data_.typeCode();
    if (typeCode != cfg_.kind().typeCode()) {
      prompter_.message(texts::TypeMismatch);
      progress_.statusLine(0, "");
      progress_.statusLine(1, texts::typeMismatchDetail(cfg_.kind().typeCode(), typeCode));
      link_.close();
      enabled_ = false;
      return false;
    }
    labelRows(progress_, typeCode, texts::Upload);
    // The reported kind equals the configuration's from here on.
    const GatewayKind kind = cfg_.kind();
    // Only DeviceNet and the Profibus kinds 1, 3 and 6 read fieldbus parameters.
    if (kind.isDeviceNet() || kind.is(GatewayKind::Profibus1) || kind.is(GatewayKind::Profibus3) ||
        kind.is(GatewayKind::Profibus6))
      readFieldbus(kind);
    if (kind.isFourSubnet()) {
      for (int r = 0; r < 3; ++r) progress_.rowVisible(r, false);
      for (int k = 1; k <= 4; ++k) progress_.rowVisible(2 + k, true);
      for (int s = 0; s < 4; ++s) readSubnet(s, true);
    } else if (!kind.isEthernet() && !kind.is(GatewayKind::Profibus7)) {
      readSubnet(0, false);
    }
    // The reset must come before the last two reads, which write straight into result; resetting
    // afterwards would erase their values.
    ResetConfiguration(result);
    readInputClear(result);
    readProfibusCfgData(result);
  } catch (const Failed&) {
    return false;
  }
  state_.KeepUploadedData = true;
  if (startNewDocument_) startNewDocument_();
  decodeUpload(data_, result);
  // The upload starts a new document, and new documents are written in the current format.
  result.FileVersion = kCurrentFileVersion;
  cfg_ = result;
  progress_.statusLine(0, "");
  progress_.statusLine(1, texts::UploadDone);
  return true;
}

void SerialUpload::readFieldbus(GatewayKind kind) {
  const uint8_t code = kind.isDeviceNet() ? ReadDeviceNetParams : ReadProfibusParams;
  const std::string reply = exchange(buildFrame(code), "读DeviceNet/Profibus配置超时", kWaitLimitMs);
  if (parseReply(reply, uploadRulesFor(cfg_), data_) != code) failCheck("读DeviceNet/Profibus配置出错");
  progress_.rowDone(0);
}

// rules.subnet makes parseReply reject a reply for another subnet. The long block is read with a
// 26-byte minimum so its frame is collected in full.
void SerialUpload::readSubnet(int s, bool fourSubnets) {
  const int k = s + 1;
  UploadReplyRules rules = uploadRulesFor(cfg_);
  rules.subnet = s;
  // The long block is checked by its sum over 26 bytes, whatever its Length byte says.
  const std::string block =
      exchange(buildReadSubnetParams(s), "读Modbus配置超时", kWaitLimitMs, rules.longSubnetBlock ? 26 : 0);
  if (parseReply(block, rules, data_) != ReadSubnetParams)
    failCheck(fourSubnets ? withNumber("读子网%dModbus配置出错", k) : "读Modbus配置出错");
  if (!fourSubnets) progress_.rowDone(1);

  // Counts and packets are read only when the stored block's first byte is 0.
  if (byteAt(data_.subnetBlocks[static_cast<size_t>(s)], 0) == 0) {
    const std::string count = exchange(buildReadCommandCount(s), "读Modbus命令数超时", kWaitLimitMs);
    if (parseReply(count, rules, data_) != ReadCommandCount)
      failCheck(fourSubnets ? withNumber("读子网%dModbus命令数出错", k) : "读Modbus命令数出错");
    // No more packets than 48 commands fill, whatever count the gateway reports.
    const int commands = std::min(data_.commandCounts[static_cast<size_t>(s)], kMaxCommands);
    const int perPacket = cfg_.kind().commandsPerPacket();
    // Packets are rounded up: 13 commands at 5 per packet give (13 - 1) / 5 + 1 = 3, and 0
    // commands give none. Packet numbers in messages are 0-based.
    const int packets = commands > 0 ? (commands - 1) / perPacket + 1 : 0;
    for (int p = 0; p < packets; ++p) {
      const std::string packet = exchange(buildReadCommandPacket(s, p), "读Modbus命令列表超时", kPacketWaitLimitMs);
      if (parseReply(packet, rules, data_) != ReadCommandPacket)
        failCheck(fourSubnets ? withNumber(withNumber("读子网%dModbus命令列表包%d出错", k), p)
                              : withNumber("读Modbus命令列表包%d出错", p));
    }
  }
  progress_.rowDone(fourSubnets ? kSubnetRowBase + s : 2);
}

// Byte 2 of the reply holds the value. With FeatureV244 it is read as on or off. Otherwise 0 means
// hold, and a non-zero value means clear with that count, so 5 stores "5". Only the length and the
// code byte are checked.
void SerialUpload::readInputClear(Configuration& target) {
  const bool doubleError = cfg_.FeatureV244;
  if (!doubleError && !(cfg_.FeatureV300 && data_.gatewayVersion() >= 40)) return;
  const std::string reply = exchange(buildFrame(ReadInputClear), texts::InputClearTimeout, kWaitLimitMs);
  if (reply.size() < 3 || byteAt(reply, 0) != ReadInputClear) fail(texts::InputClearFailed);
  const uint8_t value = byteAt(reply, 2);
  CONFIG& s1 = target.subnet(1);
  if (doubleError) {
    s1.DoubleErrorClear = value != 0 ? words::On : words::Off;
  } else if (value == 0) {
    s1.TimeoutAction = words::TimeoutHold;
  } else {
    s1.TimeoutAction = words::TimeoutClear;
    s1.TimeoutCount = decimalText(value);
  }
  showStepRows(progress_);
}

// Length 9 makes a frame of at least 12 bytes, so with the count clamped to 8 the taken bytes,
// from offset 3 to at most offset 10, are always present. A count of 0 selects ByByteCount with
// empty data text.
void SerialUpload::readProfibusCfgData(Configuration& target) {
  if (!(cfg_.FeatureV233A || cfg_.FeatureV246) || data_.gatewayVersion() < 30) return;
  const ExchangeResult r = link_.exchange(buildFrame(ReadProfibusCfgData));
  const std::string& b = r.reply;
  // The whole frame must be there before its bytes are taken.
  if (b.size() < 12 || byteAt(b, 0) != ReadProfibusCfgData || byteAt(b, 1) != 9) fail("上载Profibus配置数据失败");
  const size_t n = std::min<size_t>(byteAt(b, 2), 8);
  target.Fieldbus.LengthByteOrConfigMode = n != 0 ? words::ByConfigData : words::ByByteCount;
  target.Fieldbus.TransactionOrConfigData = profibusConfigText(std::string_view(b).substr(3, n));
}

}  // namespace tarvex::serial
