/*
 * Holds the rules a Modbus command's property page applies to its values. They cover the allowed
 * data count, the address areas a mapping may start in, the check type a transmission mode forces,
 * and PLC-style address conversion. Each rule looks only at the function code passed in and at the
 * configuration's device type, kind or feature flags.
 */
#include "CommandRules.h"

#include "config/OptionWords.h"
#include "mapping/MemoryMap.h"
#include "text/Numbers.h"
#include "tree/TreeShape.h"

namespace tarvex {

// Example: function code 3 on device type 2 without FeatureV244 allows 1..127. Device types with
// no listed bound get a minimum of 1 and no maximum.
std::optional<ValueRange> dataCountRange(const Configuration& cfg, std::string_view fc) {
  if (fc == "5" || fc == "6") return std::nullopt;
  // Counts below 1 would give commands without data.
  ValueRange r{1, 0, false};
  const int dt = cfg.DeviceType;
  auto bound = [&r](long long max) {
    r.max = max;
    r.hasMax = true;
  };
  if (fc == "1" || fc == "2" || fc == "15") {
    if (dt == 2) bound(2000);
    else if (dt == 0 || dt == 1 || dt == 3 || dt == 7) bound(400);
  } else if (cfg.FeatureV244) {
    bound(84);
  } else if (dt == 2) {
    bound(127);
  } else if (dt == 1 || dt == 3 || dt == 7) {
    bound(56);
  } else if (dt == 0) {
    bound(36);
  }
  return r;
}

std::vector<ValueRange> mapAreas(const Configuration& cfg, std::string_view fc) {
  const bool read = commandDirection(fc) == Direction::Input;
  auto areas = [read](long long readLo, long long readHi, long long localHi, long long outHi) {
    if (read) return std::vector<ValueRange>{{readLo, readHi}};
    return std::vector<ValueRange>{{0, localHi}, {kOutputAreaStart, outHi}};
  };
  if (cfg.kind().isDeviceNet()) return areas(0x0002, 0x009F, 0x009F, 0x406F);
  if (cfg.kind().isFourSubnet()) return areas(0x0000, 0x0BFF, 0x0BFF, 0x4BFF);
  if (cfg.kind().isEthernet()) return areas(0x0000, 0x01FF, 0x01FF, 0x41FF);
  // For the remaining kinds, l is the size of the local area. Input commands may start at 0..l-1.
  // Other commands may start at 0..l, or in the range from kOutputAreaStart to kOutputAreaStart +
  // l. Without either feature, l is 0x70.
  const long long l = cfg.FeatureV244 ? 0xA8 : cfg.FeatureV300 ? 0xE0 : 0x70;
  return areas(0, l - 1, l, kOutputAreaStart + l);
}

std::string checkTypeFor(const CONFIG& subnet, const std::string& stored) {
  if (subnet.MasterTransmission == "RTU") return "CRC";
  if (subnet.MasterTransmission == "ASCII") return "LRC";
  return stored;
}

// Subtracts the PLC area base: 40001 with function code 3 gives 0, and 30005 with code 4 gives 4.
// Boundary values such as 40000 or 10000 give nullopt.
std::optional<long long> plcToProtocolAddress(std::string_view fc, long long v) {
  if ((fc == "5" || fc == "15") && v > 0 && v < 10000) return v - 1;
  if (fc == "2" && v > 10000 && v < 20000) return v - 10001;
  if (fc == "4" && v > 30000 && v < 40000) return v - 30001;
  if ((fc == "3" || fc == "6" || fc == "16") && v > 40000 && v < 50000) return v - 40001;
  return std::nullopt;
}

bool isSupportedFunctionCode(std::string_view fc) { return !commandLabel(fc).empty(); }

}  // namespace tarvex
