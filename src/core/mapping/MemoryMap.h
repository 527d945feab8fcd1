#pragma once

#include <optional>
#include <string_view>

#include "config/Configuration.h"
#include "config/FunctionCodes.h"

namespace tarvex {

// The gateway's memory image: input area 0x0000..0x3FFF, output area 0x4000..0x7FFF.
inline constexpr long long kInputAreaStart = 0x0000;
inline constexpr long long kOutputAreaStart = 0x4000;
inline constexpr long long kAreaSize = 0x4000;
// The DeviceNet gateway keeps two status bytes at the start of its input area.
inline constexpr long long kDeviceNetInputStart = 2;
// Bytes of each area an Ethernet gateway exchanges.
inline constexpr long long kEthernetAreaBytes = 512;
// Input and output bytes together when command status bytes are in use.
inline constexpr long long kStatusImageBytes = 0xE0;

// Direction of a command by its FunctionCode text, compared as a whole string.
Direction commandDirection(std::string_view functionCode);

// Byte length of a command from its FunctionCode and DataCount texts; nullopt
// for a function code without direction. DataCount is read as atoi does.
std::optional<long long> byteLength(std::string_view functionCode, std::string_view dataCount);

// Writes the byte length into ByteCount of every used command that has one.
void refreshByteCounts(CONFIG& subnet);

// Input and output totals of Profibus configuration data ("D1 E1").
struct ProfibusTotals {
  int input = 0;
  int output = 0;
  bool operator==(const ProfibusTotals&) const = default;
};

// nullopt when the data is invalid; empty data decodes to 0 and 0.
std::optional<ProfibusTotals> decodeProfibusConfigData(std::string_view text);

struct AreaLimits {
  long long input = 0;
  long long output = 0;
  bool operator==(const AreaLimits&) const = default;
};

enum class LimitRule {
  AutomaticMapping,  // FeatureV300 or FeatureV243 give 224; the Ethernet gateway gives 512
  SerialDownload,    // FeatureV300 alone gives 224; no 512 rule
};

// Usable input and output bytes; nullopt when the Profibus configuration data
// decides them and is invalid.
std::optional<AreaLimits> areaLimits(const Configuration& cfg, LimitRule rule);

// Number N of command status bytes at input addresses 0..N-1 (0 when none):
// the leading number of subnet 1's CommandStatus when FeatureV300 is set and
// subnet 1 is a Modbus master.
int commandStatusBytes(const Configuration& cfg);

// MapAddress read as hexadecimal, kept within a range where address
// arithmetic cannot overflow.
long long mapAddressValue(std::string_view mapAddress);

// Upper-case hexadecimal text of an address as the automatic mapping writes it.
std::string mapAddressText(long long value);

inline constexpr const char* kProfibusDataInvalid = "Profibus配置数据的数值出错";
inline constexpr const char* kMapBeyondLimit = "数据映射地址超出最大有效值!";

}  // namespace tarvex
