#pragma once

#include <array>
#include <cstddef>

#include "GatewayKind.h"
#include "Records.h"

namespace tarvex {

// The format a new configuration is written in.
inline constexpr int kCurrentFileVersion = 312;
// Most bytes the Profibus configuration data (TransactionOrConfigData) holds.
inline constexpr size_t kMaxProfibusConfigBytes = 8;

// What a *.chg file holds: the gateway kind, the format version, the model
// feature flags and the five records.
struct Configuration {
  int DeviceType = 0;
  int FileVersion = kCurrentFileVersion;
  bool FeatureV233A = false;
  bool FeatureV233B = false;
  bool FeatureV243 = false;
  bool FeatureV244 = false;
  bool FeatureV245 = false;
  bool FeatureV246 = false;
  bool FeatureV300 = false;
  bool FeatureV312 = false;
  FIELDBUS Fieldbus;
  std::array<CONFIG, kSubnetCount> Subnets{};

  // Subnet by its 1-based number, as the rest of the program counts them.
  CONFIG& subnet(int number) { return Subnets.at(static_cast<size_t>(number - 1)); }
  const CONFIG& subnet(int number) const { return Subnets.at(static_cast<size_t>(number - 1)); }

  GatewayKind kind() const { return GatewayKind(DeviceType); }
  void clearFeatureFlags();
  // WordMapping holds a word/byte mapping instead of a byte swap.
  bool usesWordMapping() const { return FeatureV233A || kind().hasWordMapping(); }
  // Number of subnets the gateway kind uses (all four records always exist).
  int usedSubnetCount() const;
  // The menu commands and the toolbar button that the gateway kind and the
  // model flags make available.
  bool conflictViewAvailable() const;
  bool automaticMappingAvailable() const;
  bool debugMonitorAvailable() const;

  bool operator==(const Configuration&) const = default;
};

// Sets all five records to their defaults for the current DeviceType and flags.
void ResetConfiguration(Configuration& cfg);

// The BusType a new configuration of the given kind gets right after the reset.
const char* busTypeForDeviceType(int deviceType);

// A new configuration: DeviceType 4, FeatureV312, reset, BusType "EtherNet/IP",
// written in the current format.
Configuration newConfiguration();

}  // namespace tarvex
