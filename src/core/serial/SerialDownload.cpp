/*
 * Drives one configuration download over a SerialLink. open runs the optional first-stage check
 * and opens the port. Each download call reads the device information, compares its type code with
 * the configuration's, then writes the fieldbus block, the subnet parameters and commands, the
 * input-clear setting and the Profibus configuration data, in that order. Any step that meets a
 * time-out or an unexpected reply calls fail, which shows the message and throws Failed; download
 * catches it and returns false, so the steps never pass partial results along. A type mismatch
 * closes the port and clears enabled_ until open succeeds again.
 */
#include "SerialDownload.h"

#include "Frame.h"
#include "OptionCodes.h"
#include "ReplyParser.h"
#include "SerialSettingsMap.h"
#include "SerialTexts.h"
#include "TransferRows.h"
#include "mapping/CheckTexts.h"

namespace tarvex::serial {
SerialDownload::SerialDownload(Configuration& cfg, SessionState& state, SerialLink& link, Prompter& prompter,
                               ProgressSink& progress, DownloadChecks checks)
    : cfg_(cfg), state_(state), link_(link), prompter_(prompter), progress_(progress), checks_(std::move(checks)) {}

// A refused first-stage check shows kDownloadIncomplete. A port that does not open has already
// been reported by the link.
bool SerialDownload::open() {
  if (checks_.firstStage && !checks_.firstStage(cfg_, state_, prompter_)) {
    prompter_.message(kDownloadIncomplete);
    return false;
  }
  if (!link_.open(portSettingsFrom(state_.Serial), prompter_)) return false;
  enabled_ = true;
  resetRows(progress_);
  return true;
}

// Never returns: the throw unwinds to the catch in download.
void SerialDownload::fail(const std::string& message) {
  prompter_.message(message);
  throw Failed{};
}

// Uses the link's default wait limit and no minimum frame length. A reply that arrives but is
// malformed is returned as it is and left to parseReply.
std::string SerialDownload::exchange(const std::string& request, const std::string& timeoutMessage) {
  ExchangeResult r = link_.exchange(request);
  if (r.timedOut) fail(timeoutMessage);
  return r.reply;
}

bool SerialDownload::download() {
  if (!enabled_) return false;
  if (checks_.buttonPress && !checks_.buttonPress(cfg_, state_, prompter_)) return false;
  resetRows(progress_);
  progress_.statusLine(0, "正在下载配置信息");
  progress_.statusLine(1, texts::PleaseWait);
  try {
    DownloadReply kept;
    const std::string info = exchange(buildFrame(ReadDeviceInfo), texts::TypeTimeout);
    if (parseReply(info, kept) != ReadDeviceInfo)
      fail("下载出错。请检查串口选择和配置、设备是否上电、是否处于配置模式等");
    const int typeCode = kept.deviceInfo[0];
    // Bytes 1 and 2 form the version, so 3 and 5 give 35. Later steps compare it with 30 and 40.
    gatewayVersion_ = kept.deviceInfo[1] * 10 + kept.deviceInfo[2];
    // With FeatureV244 an Ethernet gateway's type code is accepted too.
    const bool v244Gateway = cfg_.FeatureV244 && GatewayKind::fromTypeCode(typeCode).isEthernet();
    if (typeCode != cfg_.kind().typeCode() && !v244Gateway) {
      prompter_.message(texts::TypeMismatch);
      progress_.statusLine(0, "");
      progress_.statusLine(1, texts::typeMismatchDetail(cfg_.kind().typeCode(), typeCode));
      link_.close();
      enabled_ = false;
      return false;
    }
    labelRows(progress_, typeCode, texts::Download);
    fieldbusStep();
    // Ethernet kinds skip the subnet steps altogether, but the input-clear and Profibus data steps
    // still run.
    if (cfg_.kind().isFourSubnet()) fourSubnetSteps();
    else if (!cfg_.kind().isEthernet()) oneSubnetSteps();
    inputClearStep();
    profibusCfgDataStep();
  } catch (const Failed&) {
    return false;
  }
  progress_.statusLine(0, "");
  progress_.statusLine(1, texts::DownloadDone);
  return true;
}

// With FeatureV244 no fieldbus block is sent. Either acknowledgement code is accepted, whichever
// block was sent. When no profibusDataSizes check is supplied, default sizes are used.
void SerialDownload::fieldbusStep() {
  const GatewayKind kind = cfg_.kind();
  if (cfg_.FeatureV244) return;
  std::string block;
  if (kind.isDeviceNet()) block = buildDeviceNetBlock(cfg_);
  else if (kind.hasProfibusBlock()) {
    const ProfibusDataSizes sizes = checks_.profibusDataSizes ? checks_.profibusDataSizes(cfg_) : ProfibusDataSizes{};
    block = buildProfibusBlock(cfg_, sizes);
  } else {
    return;  // no fieldbus block for the other kinds
  }
  DownloadReply kept;
  const int code = parseReply(exchange(block, "DeviceNet或Profibus配置参数超时"), kept);
  if (code != WriteDeviceNetParams && code != WriteProfibusParams) fail("DeviceNet或Profibus参数配置下载出错");
  progress_.rowDone(0);
}

// The wire uses 0-based subnet numbers while cfg_.subnet uses 1-based ones, hence block 0 for
// subnet(1). Commands are written only when subnet 1's protocol is master (code 0). Here a failed
// clear is only reported and the command writes go on.
void SerialDownload::oneSubnetSteps() {
  DownloadReply kept;
  if (parseReply(exchange(buildSubnetBlock(cfg_, 0), texts::SubnetParamsTimeout), kept) != WriteSubnetParams)
    fail("子网1Modbus参数配置下载出错");
  progress_.rowDone(1);
  const CONFIG& s1 = cfg_.subnet(1);
  if (protocolCode(s1) == 0) {
    if (parseReply(exchange(buildClearCommands(0), texts::TypeTimeout), kept) != ClearCommands)
      prompter_.message("清除命令出错");
    for (int i = 0; i < s1.CommandCount; ++i) {
      const int code = parseReply(exchange(buildCommandFrame(cfg_, 0, i), texts::AddCommandTimeout), kept);
      if (code == AddCommand) continue;
      // An error reply whose e1 is 3 gets its own message. Any other failure names the 0-based
      // command index.
      if (code == (AddCommand | kErrorBit) && kept.e1 == 3) fail("不支持配置超过一个Modbus从站");
      fail(withNumber("子网1Modbus命令配置%d下载出错", i));
    }
  }
  progress_.rowDone(2);
}

// All step rows are hidden before the four subnet rows are shown. Each subnet is written in full
// (block, clear, commands) before the next one starts, and every failure ends the download.
void SerialDownload::fourSubnetSteps() {
  for (int r = 0; r < kStepRows; ++r) progress_.rowVisible(r, false);
  for (int k = 1; k <= 4; ++k) progress_.rowVisible(kSubnetRowBase + k - 1, true);
  DownloadReply kept;
  for (int k = 1; k <= 4; ++k) {
    const int s = k - 1;
    if (parseReply(exchange(buildSubnetBlock(cfg_, s), texts::SubnetParamsTimeout), kept) != WriteSubnetParams)
      fail(withNumber("子网%dModbus参数配置下载出错", k));
    const CONFIG& c = cfg_.subnet(k);
    if (protocolCode(c) == 0) {
      if (parseReply(exchange(buildClearCommands(s), texts::TypeTimeout), kept) != ClearCommands)
        fail(withNumber("清除子网%d命令出错", k));
      for (int i = 0; i < c.CommandCount; ++i) {
        if (parseReply(exchange(buildCommandFrame(cfg_, s, i), texts::AddCommandTimeout), kept) != AddCommand)
          fail(withNumber("子网%dModbus", k) + withNumber("参数配置%d下载出错", i));
      }
    }
    progress_.rowDone(kSubnetRowBase + s);
  }
}

// FeatureV244 takes precedence; otherwise the frame is sent only for FeatureV300 with version 40
// or higher. The reply must start with the request code followed by 0.
void SerialDownload::inputClearStep() {
  std::string frame;
  if (cfg_.FeatureV244) frame = buildInputClearFrame(cfg_, InputClearVariant::DoubleErrorClear);
  else if (cfg_.FeatureV300 && gatewayVersion_ >= 40) frame = buildInputClearFrame(cfg_, InputClearVariant::TimeoutAction);
  else return;
  const std::string reply = exchange(frame, texts::InputClearTimeout);
  if (reply.size() < 2 || byteAt(reply, 0) != WriteInputClear || byteAt(reply, 1) != 0) fail(texts::InputClearFailed);
  showStepRows(progress_);
}

// Calls link_.exchange directly, so a time-out gives an empty reply. That fails the size check and
// shows this step's failure message instead of a time-out text. The acknowledgement must be code,
// 0, code.
void SerialDownload::profibusCfgDataStep() {
  if (!(cfg_.FeatureV233A || cfg_.FeatureV246) || gatewayVersion_ < 30) return;
  const ExchangeResult r = link_.exchange(buildProfibusCfgDataFrame(cfg_));
  const std::string& b = r.reply;
  if (b.size() < 3 || byteAt(b, 0) != WriteProfibusCfgData || byteAt(b, 1) != 0 || byteAt(b, 2) != WriteProfibusCfgData)
    fail("下载Profibus配置数据失败");
}

}  // namespace tarvex::serial
