/*
 * Implements the download's gate checks and the shared helpers that list missing values and build
 * their message lines. Each gate check stops at its first failure and tells the user through the
 * Prompter. Serial downloads run SerialFirstStage (or SerialDownloadOpeningChecks) when the dialog
 * opens and SerialSecondStage when download is pressed; TCP downloads run TcpDownloadChecks.
 * Several checks call refreshByteCounts on the live configuration, so they change cfg: command
 * byte counts are recomputed before ranges are compared. MapConflictFound and MapLimitExceeded are
 * read here and never written.
 */
#include "Validation.h"

#include <string>

#include "MemoryMap.h"
#include "config/OptionWords.h"
#include "text/Numbers.h"

namespace tarvex {
namespace {

// A field is unfilled here when it holds exactly "-1".
bool unfilled(const std::string& text) { return text == words::NotFilled; }

// The first missing value of a Modbus master subnet, as the detail line of the
// completion message; empty when nothing is missing.
std::string firstMissing(const CONFIG& s, int number) {
  // Subnet-level gaps win over command gaps, and only the first gap found is reported.
  if (const auto gaps = missingSubnetValues(s); !gaps.empty()) return missingSubnetText(number, gaps.front());
  for (int i = 0; i < s.CommandCount; ++i) {
    const ModbusCommand& c = s.Commands[static_cast<size_t>(i)];
    // Commands are checked in order. If command 2 lacks its DataCount and command 3 lacks its
    // slave address, command 2's line is reported.
    if (const auto gaps = missingCommandValues(c); !gaps.empty()) return missingCommandText(number, c, gaps.front());
  }
  return {};
}

// Master: the completion checks; slave: a slave address must be set.
bool subnetComplete(const CONFIG& s, int number, Prompter& prompter) {
  // For a master subnet, the line naming the first gap follows the incomplete message after a
  // blank line.
  if (s.Protocol == words::ModbusMaster) {
    const std::string missing = firstMissing(s, number);
    if (missing.empty()) return true;
    prompter.message(std::string(kDownloadIncomplete) + "\n\n" + missing);
    return false;
  }
  // A slave subnet with an empty slave address fails without a message of its own, and the opening
  // checks add kDownloadIncomplete. Any other protocol passes.
  return !(s.Protocol == words::ModbusSlave && s.SlaveAddress.empty());
}

// Stops at the first unfilled node address across subnets 1 to subnets, with one message for all
// of them.
bool nodeAddressesFilled(const Configuration& cfg, int subnets, Prompter& prompter) {
  for (int n = 1; n <= subnets; ++n) {
    const CONFIG& s = cfg.subnet(n);
    for (int i = 0; i < s.NodeCount; ++i)
      if (notFilled(s.Nodes[static_cast<size_t>(i)].Address)) {
        prompter.message(kNodeAddressEmpty);
        return false;
      }
  }
  return true;
}

// Uses the same formula as the problem list, so both measure ends alike.
long long commandEnd(const ModbusCommand& c) { return mapAddressValue(c.MapAddress) + atoiText(c.ByteCount); }

Verdict firstStageSingleSubnet(Configuration& cfg, Prompter& prompter) {
  const FIELDBUS& fb = cfg.Fieldbus;
  // An unfilled DeviceNet address stops the download without a message of its own.
  if (cfg.kind().isDeviceNet() && unfilled(fb.DeviceNetAddress)) return Verdict::Stop;
  if (deviceNetBytesTooMany(cfg)) {
    prompter.message(kDeviceNetBytesTooMany);
    return Verdict::Stop;
  }
  CONFIG& s1 = cfg.subnet(1);
  // Completeness is checked before the refresh, and the refresh comes before the limits. s1 is a
  // reference, so the refreshed byte counts stay in cfg.
  if (!subnetComplete(s1, 1, prompter)) return Verdict::Stop;
  refreshByteCounts(s1);
  const auto limits = areaLimits(cfg, LimitRule::SerialDownload);
  if (!limits) {
    prompter.message(kProfibusDataInvalid);
    return Verdict::Stop;
  }
  // The first out-of-range command stops the download, and later commands are not checked.
  for (int i = 0; i < s1.CommandCount; ++i) {
    const ModbusCommand& c = s1.Commands[static_cast<size_t>(i)];
    const Direction dir = commandDirection(c.FunctionCode);
    // For a master subnet, subnetComplete has already made sure every command is filled, so only
    // the direction filter is needed here.
    if (dir == Direction::None) continue;
    long long end = commandEnd(c);
    if (end >= kOutputAreaStart) end -= kOutputAreaStart;  // an end past the input area counts from the output area
    if (dir == Direction::Input && end > limits->input) {
      prompter.message(mapOutOfRangeText(c, true));
      return Verdict::Stop;
    }
    if (dir == Direction::Output && end > limits->output) {
      prompter.message(mapOutOfRangeText(c, false));
      return Verdict::Stop;
    }
  }
  return Verdict::Go;
}

// Four-subnet gateways get only the completion checks; only subnet 1's byte counts are refreshed,
// and no range is compared.
Verdict firstStageFourSubnets(Configuration& cfg, Prompter& prompter) {
  for (int n = 1; n <= kSubnetCount; ++n)
    if (!subnetComplete(cfg.subnet(n), n, prompter)) return Verdict::Stop;
  refreshByteCounts(cfg.subnet(1));
  return Verdict::Go;
}

}  // namespace

// The order is fixed, and firstMissing and the problem list both rely on it.
std::vector<MissingValue> missingSubnetValues(const CONFIG& s) {
  std::vector<MissingValue> out;
  if (unfilled(s.ResponseTimeout)) out.push_back({"ResponseTimeout", "响应等待时间未填"});
  if (unfilled(s.PollDelay)) out.push_back({"PollDelay", "轮询延时时间未填"});
  if (s.OutputMode == words::OutputPulse && unfilled(s.PulseTime)) out.push_back({"PulseTime", "脉冲输出时间未填"});
  if (unfilled(s.ScanRatio)) out.push_back({"ScanRatio", "扫描比率未填"});
  return out;
}

// The slave address comes first, and callers rely on that to stop right after it.
std::vector<MissingValue> missingCommandValues(const ModbusCommand& c) {
  std::vector<MissingValue> out;
  if (unfilled(c.SlaveAddress)) out.push_back({"SlaveAddress", "节点地址未填"});
  if (unfilled(c.StartAddress)) out.push_back({"StartAddress", "起始地址未填"});
  if (unfilled(c.DataCount)) out.push_back({"DataCount", "数据个数未填"});
  if (unfilled(c.MapAddress)) out.push_back({"MapAddress", "映射起始地址未填"});
  if (unfilled(c.BitOffset)) out.push_back({"BitOffset", "映射位偏移量未填"});
  return out;
}

std::string missingSubnetText(int number, const MissingValue& missing) {
  // The first of these lines starts with a quote, as the dialog has always shown it.
  const std::string quote = std::string_view(missing.field) == "ResponseTimeout" ? "\"" : "";
  // Builds the subnet word, then the subnet number, then the value's text.
  return quote + "子网" + std::to_string(number) + missing.text;
}

std::string missingCommandText(int number, const ModbusCommand& c, const MissingValue& missing) {
  // The slave address is inserted as it stands, never interpreted as a format.
  const std::string subnet = "子网" + std::to_string(number);
  // Without a slave address the line cannot name the node, so it names only the subnet.
  if (std::string_view(missing.field) == "SlaveAddress") return subnet + missing.text;
  return subnet + "下节点-" + c.SlaveAddress + missing.text;
}

std::string mapOutOfRangeText(const ModbusCommand& c, bool input) {
  return "节点-" + c.SlaveAddress + (input ? kInputMapOutOfRange : kOutputMapOutOfRange);
}

bool deviceNetBytesTooMany(const Configuration& cfg) {
  const FIELDBUS& fb = cfg.Fieldbus;
  // Sizes are compared as text, so only exactly "160" with "112" or "96" match; a value such as
  // "0160" does not.
  return cfg.kind().isDeviceNet() && fb.InputBytes == "160" && (fb.OutputBytes == "112" || fb.OutputBytes == "96");
}

bool profibusBytesDiffer(const Configuration& cfg) {
  const GatewayKind kind = cfg.kind();
  // Applies to three Profibus kinds only; FeatureV300 exempts the gateway, and the sizes are
  // compared as text.
  return (kind.is(GatewayKind::Profibus1) || kind.is(GatewayKind::Profibus3) || kind.is(GatewayKind::Profibus7)) &&
         !cfg.FeatureV300 && cfg.Fieldbus.InputBytes != cfg.Fieldbus.OutputBytes;
}

Verdict SerialFirstStage(Configuration& cfg, SessionState&, Prompter& prompter) {
  // Chooses the stage by gateway variant.
  return cfg.kind().isFourSubnet() ? firstStageFourSubnets(cfg, prompter) : firstStageSingleSubnet(cfg, prompter);
}

Verdict SerialDownloadOpeningChecks(Configuration& cfg, SessionState& state, Prompter& prompter) {
  const Verdict v = SerialFirstStage(cfg, state, prompter);
  // On Stop the incomplete message follows any message the failing check showed, so the user may
  // see two messages.
  if (v == Verdict::Stop) prompter.message(kDownloadIncomplete);
  return v;
}

// The order is fixed: the Profibus sizes, then the node addresses of four subnets, then a Yes/No
// question for each session flag. Answering No stops the download.
Verdict SerialSecondStage(Configuration& cfg, SessionState& state, Prompter& prompter) {
  if (profibusBytesDiffer(cfg)) {
    prompter.message(kProfibusBytesDiffer);
    return Verdict::Stop;
  }
  if (!nodeAddressesFilled(cfg, 4, prompter)) return Verdict::Stop;
  if (state.MapConflictFound && !prompter.askYesNo("内存映射有冲突!是否下载配置?")) return Verdict::Stop;
  if (state.MapLimitExceeded && !prompter.askYesNo("之前配置的内存映射地址超出最大有效值!是否下载配置?"))
    return Verdict::Stop;
  return Verdict::Go;
}

Verdict TcpDownloadChecks(Configuration& cfg, SessionState& state, Prompter& prompter) {
  if (!nodeAddressesFilled(cfg, 2, prompter)) return Verdict::Stop;
  if (state.MapConflictFound && !prompter.askYesNo("内存映射有冲突!是否下载配置?")) return Verdict::Stop;
  // Unlike the serial download, an exceeded limit stops here without a question.
  if (state.MapLimitExceeded) {
    prompter.message("内存映射地址超出最大有效值!");
    return Verdict::Stop;
  }
  // Both subnets are refreshed before any range is measured, and cfg keeps the refreshed counts
  // even when a later command fails.
  for (int n = 1; n <= 2; ++n) refreshByteCounts(cfg.subnet(n));
  for (int n = 1; n <= 2; ++n) {
    const CONFIG& s = cfg.subnet(n);
    for (int i = 0; i < s.CommandCount; ++i) {
      const ModbusCommand& c = s.Commands[static_cast<size_t>(i)];
      const Direction dir = commandDirection(c.FunctionCode);
      const long long end = commandEnd(c);
      // Output ends still include kOutputAreaStart, so their limit is shifted by it.
      if ((dir == Direction::Input && end > kEthernetAreaBytes) ||
          (dir == Direction::Output && end > kOutputAreaStart + kEthernetAreaBytes)) {
        prompter.message(kMapBeyondLimit);
        return Verdict::Stop;
      }
    }
  }
  return Verdict::Go;
}

}  // namespace tarvex
