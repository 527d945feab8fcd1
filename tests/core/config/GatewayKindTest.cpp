/*
 * Checks GatewayKind's per-kind predicates and type-code mapping against a table covering all
 * eight device types, then the menu availability rules Configuration derives from the kind,
 * feature flags and subnet 1's protocol.
 */
#include <gtest/gtest.h>

#include "config/Configuration.h"
#include "config/OptionWords.h"

namespace tarvex {
namespace {

struct KindCase {
  int deviceType;
  bool profibus, fieldbusPage, profibusBlock, longProfibus, longSubnet, wordMapping;
  // Commands per packet; kind 2 alone has 20.
  int perPacket;
};

TEST(GatewayKind, PredicatesFollowTheKind) {
  const KindCase cases[] = {
      {0, false, true, false, false, false, false, 6},  {1, true, true, true, false, false, false, 6},
      {2, false, false, false, false, false, false, 20}, {3, true, true, true, true, true, true, 6},
      {4, false, false, false, false, false, false, 6}, {5, true, true, false, false, true, false, 6},
      {6, true, true, true, true, true, false, 6},      {7, true, true, true, false, false, false, 6},
  };
  for (const KindCase& c : cases) {
    const GatewayKind k(c.deviceType);
    EXPECT_EQ(k.typeCode(), c.deviceType + 1);
    // Type code is the device type plus one, and fromTypeCode must turn it back into an equal
    // kind.
    EXPECT_EQ(GatewayKind::fromTypeCode(k.typeCode()), k);
    EXPECT_EQ(k.isProfibus(), c.profibus) << c.deviceType;
    EXPECT_EQ(k.hasFieldbusPage(), c.fieldbusPage) << c.deviceType;
    EXPECT_EQ(k.hasProfibusBlock(), c.profibusBlock) << c.deviceType;
    EXPECT_EQ(k.hasLongProfibusBlock(), c.longProfibus) << c.deviceType;
    EXPECT_EQ(k.hasLongSubnetBlock(), c.longSubnet) << c.deviceType;
    EXPECT_EQ(k.hasWordMapping(), c.wordMapping) << c.deviceType;
    EXPECT_EQ(k.commandsPerPacket(), c.perPacket) << c.deviceType;
  }
  // -1 and 8 fall just outside 0..7; 4294967300 is past the 32-bit range and would read as 4 if
  // truncated, so the check must see the full value.
  for (long long t : {-1LL, 8LL, 4294967300LL}) EXPECT_FALSE(GatewayKind::isValidDeviceType(t)) << t;
}

struct AvailabilityCase {
  const char* name;
  int deviceType;
  bool v233b, v243, v312;
  const char* subnet1Protocol;
  bool conflictView, automaticMapping, debugMonitor;
};

TEST(GatewayKind, MenuAvailabilityFollowsKindAndFlags) {
  const char* master = words::ModbusMaster;
  const char* generic = words::Generic;
  // Subnet 1's protocol matters only for debug on kind 4, where generic turns it off; FeatureV312
  // on kind 4 drops the conflict view but keeps mapping and debug, and FeatureV243 on kind 3 turns
  // all three off.
  const AvailabilityCase cases[] = {
      {"profibus", 1, false, false, false, master, true, true, false},
      {"profibus_v233b", 1, true, false, false, master, true, true, true},
      {"kind3", 3, false, false, false, master, true, true, true},
      {"kind3_v243", 3, false, true, false, master, false, false, false},
      {"four_subnets", 2, false, false, false, master, true, false, false},
      {"kind5", 5, false, false, false, master, false, false, false},
      {"kind6", 6, false, false, false, master, false, false, false},
      {"ethernet_master", 4, false, false, false, master, true, true, true},
      {"ethernet_generic", 4, false, false, false, generic, true, true, false},
      {"ethernet_v312", 4, false, false, true, master, false, true, true},
  };
  for (const AvailabilityCase& c : cases) {
    // Only these fields are set and no reset runs, so every other field keeps its constructed
    // default.
    Configuration cfg;
    cfg.DeviceType = c.deviceType;
    cfg.FeatureV233B = c.v233b;
    cfg.FeatureV243 = c.v243;
    cfg.FeatureV312 = c.v312;
    cfg.subnet(1).Protocol = c.subnet1Protocol;
    EXPECT_EQ(cfg.conflictViewAvailable(), c.conflictView) << c.name;
    EXPECT_EQ(cfg.automaticMappingAvailable(), c.automaticMapping) << c.name;
    EXPECT_EQ(cfg.debugMonitorAvailable(), c.debugMonitor) << c.name;
  }
}

}  // namespace
}  // namespace tarvex
