/*
 * Helpers that turn command texts into byte lengths and addresses and work out how many input and
 * output bytes a gateway may use. Lengths come from the polled function-code table. Limits come
 * from the feature flags, then the Profibus configuration data, then the fieldbus byte texts, in
 * that precedence.
 */
#include "MemoryMap.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "config/OptionWords.h"
#include "text/Gbk.h"
#include "text/Numbers.h"

namespace tarvex {

Direction commandDirection(std::string_view fc) {
  const FunctionCode* f = findPolledFunctionCode(fc);
  return f ? f->direction : Direction::None;
}

std::optional<long long> byteLength(std::string_view fc, std::string_view dataCount) {
  const FunctionCode* f = findPolledFunctionCode(fc);
  if (!f) return std::nullopt;
  return f->byteLength(atoiText(dataCount));
}

void refreshByteCounts(CONFIG& subnet) {
  for (int i = 0; i < subnet.CommandCount; ++i) {
    ModbusCommand& c = subnet.Commands[static_cast<size_t>(i)];
    // Commands without a polled function code keep their ByteCount text.
    if (auto len = byteLength(c.FunctionCode, c.DataCount)) c.ByteCount = decimalText(*len);
  }
}

namespace {

// Length byte of a special identifier: the low six bits plus one, doubled when bit 6 is set.
int lengthByteValue(unsigned char b) { return ((b & 0x3F) + 1) * ((b & 0x40) ? 2 : 1); }

}  // namespace

std::optional<ProfibusTotals> decodeProfibusConfigData(std::string_view utf8Text) {
  // Byte positions count in the file's encoding.
  const std::string text = utf8ToGbk(utf8Text);
  // One pair past the limit tells that the data is too long.
  const std::string pairs = hexPairBytes(text, kMaxProfibusConfigBytes + 1);
  if (pairs.size() > kMaxProfibusConfigBytes) return std::nullopt;
  const std::vector<unsigned char> bytes(pairs.begin(), pairs.end());
  ProfibusTotals totals;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const unsigned char id = bytes[pos];
    // Compact identifier. For example, D1 has 0x10 and 0x40 set, giving (1+1)*2 = 4 input bytes;
    // E1 has 0x20 and 0x40 set, giving 4 output bytes.
    if ((id & 0x30) != 0) {
      const int len = ((id & 0x0F) + 1) * ((id & 0x40) ? 2 : 1);
      if (id & 0x10) totals.input += len;
      if (id & 0x20) totals.output += len;
      pos += 1;
      continue;
    }
    // Special identifier: an optional output length byte, then an optional input length byte, then
    // this many manufacturer bytes. Running past the end makes the data invalid.
    const size_t manufacturer = id & 0x0F;
    if (manufacturer == 15) return std::nullopt;
    size_t next = pos + 1;
    if (id & 0x80) {
      if (next >= bytes.size()) return std::nullopt;
      totals.output += lengthByteValue(bytes[next++]);
    }
    if (id & 0x40) {
      if (next >= bytes.size()) return std::nullopt;
      totals.input += lengthByteValue(bytes[next++]);
    }
    next += manufacturer;
    if (next > bytes.size()) return std::nullopt;
    pos = next;
  }
  // A total above 112 in either direction is rejected.
  if (totals.input > 112 || totals.output > 112) return std::nullopt;
  return totals;
}

std::optional<AreaLimits> areaLimits(const Configuration& cfg, LimitRule rule) {
  AreaLimits limits;
  // Earlier branches win, so with FeatureV244 set the other flags are not consulted.
  if (cfg.FeatureV244) {
    limits = {168, 168};
  } else if (cfg.FeatureV300 || (rule == LimitRule::AutomaticMapping && cfg.FeatureV243)) {
    limits = {224, 224};
  } else if ((cfg.FeatureV233A || cfg.FeatureV246) &&
             cfg.Fieldbus.LengthByteOrConfigMode == words::ByConfigData) {
    auto totals = decodeProfibusConfigData(cfg.Fieldbus.TransactionOrConfigData);
    if (!totals) return std::nullopt;
    limits = {totals->input, totals->output};
  } else {
    limits = {atoiText(cfg.Fieldbus.InputBytes), atoiText(cfg.Fieldbus.OutputBytes)};
  }
  // Applied last, so automatic mapping on an Ethernet gateway gets 512 each way. Invalid
  // configuration data has already returned nullopt before this point.
  if (rule == LimitRule::AutomaticMapping && cfg.kind().isEthernet()) limits = {kEthernetAreaBytes, kEthernetAreaBytes};
  return limits;
}

int commandStatusBytes(const Configuration& cfg) {
  const CONFIG& s1 = cfg.subnet(1);
  if (!cfg.FeatureV300 || s1.Protocol != words::ModbusMaster) return 0;
  return std::clamp(atoiText(s1.CommandStatus), 0, static_cast<int>(kAreaSize));
}

long long mapAddressValue(std::string_view mapAddress) {
  // Keeps values within 2^40, so multiplying by 8 for bit indices or adding byte counts stays far
  // inside long long.
  constexpr long long kBound = 1LL << 40;
  return std::clamp<long long>(hexText(mapAddress), -kBound, kBound);
}

std::string mapAddressText(long long value) {
  char buf[32];
  // Negative values print as a minus sign followed by the magnitude: -16 gives "-10".
  if (value < 0) std::snprintf(buf, sizeof buf, "-%llX", static_cast<unsigned long long>(-value));
  else std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(value));
  return buf;
}

}  // namespace tarvex
