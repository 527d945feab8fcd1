/*
 * Tests the plain helpers behind memory mapping: byte length and direction of a command from its
 * function-code and count texts, decoding of Profibus configuration data, area limits per device
 * kind and feature, command-status byte counts, and hex address texts. Each test runs a table of
 * inputs against expected results.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "MappingFixtures.h"
#include "mapping/MemoryMap.h"

namespace tarvex {
namespace {

struct LengthCase {
  const char* fc;
  const char* count;
  // Empty when the function code is not recognised.
  std::optional<long long> length;
};

// Bit codes round up to whole bytes (10 coils give 2), register codes give two bytes per register,
// and single writes 5 and 6 give 1 and 2 whatever the count. The code must match exactly, so "03"
// and " 3" are unknown. The count is read leniently: leading blanks and trailing junk are dropped,
// junk alone is 0, a negative count stays negative (-1 register is -2), and an overlong count is
// capped at INT_MAX before doubling.
TEST(MemoryMap, ByteLengthFollowsFunctionCodeAndCount) {
  const LengthCase cases[] = {
      {"1", "10", 2},   {"1", "8", 1},    {"1", "9", 2},       {"2", "16", 2},     {"15", "17", 3},
      {"3", "5", 10},   {"4", "1", 2},    {"16", "4", 8},      {"5", "", 1},       {"6", "x", 2},
      {"8", "4", {}},   {"", "4", {}},    {"03", "4", {}},     {" 3", "4", {}},    {"3", "abc", 0},
      {"3", "-1", -2},  {"1", "-1", 1},   {"1", "-9", 0},      {"1", " 12abc", 2}, {"3", "", 0},
      {"3", "99999999999", 2LL * INT_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(byteLength(c.fc, c.count), c.length) << c.fc << " / " << c.count;
}

// "01" is not code 1; anything outside the listed codes has no direction.
TEST(MemoryMap, DirectionComparesTheWholeText) {
  const std::pair<const char*, Direction> cases[] = {
      {"1", Direction::Input},   {"2", Direction::Input},  {"3", Direction::Input},  {"4", Direction::Input},
      {"5", Direction::Output},  {"6", Direction::Output}, {"15", Direction::Output}, {"16", Direction::Output},
      {"01", Direction::None},   {"8", Direction::None},   {"", Direction::None},     {"-1", Direction::None},
  };
  for (auto [fc, dir] : cases) EXPECT_EQ(commandDirection(fc), dir) << fc;
}

// Only commands within CommandCount that have a known code get ByteCount rewritten from their
// length: five registers become "10" and nine coils become "2".
TEST(MemoryMap, RefreshByteCountsLeavesOtherCodesAlone) {
  Configuration cfg = test::masterConfig(1);
  test::addCommand(cfg, 1, "3", "5").ByteCount = "x";
  test::addCommand(cfg, 1, "8", "5").ByteCount = "keep";
  test::addCommand(cfg, 1, "1", "9");
  cfg.subnet(1).Commands[5].ByteCount = "unused";  // beyond the count
  refreshByteCounts(cfg.subnet(1));
  EXPECT_EQ(cfg.subnet(1).Commands[0].ByteCount, "10");
  EXPECT_EQ(cfg.subnet(1).Commands[1].ByteCount, "keep");
  EXPECT_EQ(cfg.subnet(1).Commands[2].ByteCount, "2");
  EXPECT_EQ(cfg.subnet(1).Commands[5].ByteCount, "unused");
}

struct ProfibusCase {
  const char* text;
  // Input and output byte totals, or empty when the data is invalid.
  std::optional<ProfibusTotals> totals;
};

// Byte texts are read at every third character, so a space or comma may separate them and case
// does not matter. More than 112 bytes on a side, more than eight bytes, or a length field that
// runs past the data is rejected.
TEST(MemoryMap, ProfibusConfigurationData) {
  const ProfibusCase cases[] = {
      {"D1 E1", ProfibusTotals{4, 4}},
      {"d1 e1", ProfibusTotals{4, 4}},
      {"D1,E1", ProfibusTotals{4, 4}},
      {"D1E1", ProfibusTotals{4, 0}},      // the second pair would start at position 3
      {"", ProfibusTotals{0, 0}},
      {"D", ProfibusTotals{0, 0}},
      {"13", ProfibusTotals{4, 0}},
      {"23", ProfibusTotals{0, 4}},
      {"33", ProfibusTotals{4, 4}},
      {"DZ", ProfibusTotals{2, 0}},        // a non-hex character counts as 0
      {"C0 41 43", ProfibusTotals{8, 4}},  // output then input length byte
      {"40 05", ProfibusTotals{6, 0}},     // input length byte alone
      {"C1 41 43 AA", ProfibusTotals{8, 4}},
      {"00", ProfibusTotals{0, 0}},
      {"7F 7F 7F", ProfibusTotals{96, 96}},
      {"7F 7F 7F 7F", std::nullopt},       // 128 > 112
      {"D1 E1 00 00 00 00 00 00", ProfibusTotals{4, 4}},
      {"D1 E1 00 00 00 00 00 00 00", std::nullopt},  // nine bytes
      {"0F", std::nullopt},                // manufacturer count 15
      {"C2 41 43 AA", std::nullopt},       // runs past the last byte
      {"80", std::nullopt},
      {"40", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeProfibusConfigData(c.text), c.totals) << c.text;
}

struct LimitCase {
  const char* name;
  int deviceType;
  bool v244, v300, v243, v233a, v246;
  const char* mode;
  const char* data;
  const char* inputBytes;
  const char* outputBytes;
  // Limits for automatic mapping and for serial download; empty when the configuration data cannot
  // be decoded.
  std::optional<AreaLimits> mapping;
  std::optional<AreaLimits> download;
};

// Feature rows are tried in order, so with v244 set the 168-byte row wins over v300 and v243. For
// v243 and DeviceType 4 the mapping limit is fixed (224, 512) while the download limit follows the
// fieldbus byte counts, unless v244 caps it at 168. Junk byte counts read as 0 and -5.
TEST(MemoryMap, AreaLimitsByFirstMatchingRow) {
  const char* byData = words::ByConfigData;
  const char* byCount = words::ByByteCount;
  const LimitCase cases[] = {
      {"v244", 1, true, true, true, true, false, byData, "D1", "32", "16", AreaLimits{168, 168}, AreaLimits{168, 168}},
      {"v300", 1, false, true, false, true, false, byData, "D1", "32", "16", AreaLimits{224, 224}, AreaLimits{224, 224}},
      {"v243", 1, false, false, true, false, false, byCount, "", "32", "16", AreaLimits{224, 224}, AreaLimits{32, 16}},
      {"config data", 1, false, false, false, true, false, byData, "D1 E1", "32", "16", AreaLimits{4, 4}, AreaLimits{4, 4}},
      {"config data v246", 1, false, false, false, false, true, byData, "13", "32", "16", AreaLimits{4, 0}, AreaLimits{4, 0}},
      {"invalid data", 1, false, false, false, true, false, byData, "0F", "32", "16", std::nullopt, std::nullopt},
      {"empty data", 1, false, false, false, true, false, byData, "", "32", "16", AreaLimits{0, 0}, AreaLimits{0, 0}},
      {"byte counts", 1, false, false, false, true, false, byCount, "D1", "32", "16", AreaLimits{32, 16}, AreaLimits{32, 16}},
      {"ethernet", 4, false, false, false, false, false, byCount, "", "8", "8", AreaLimits{512, 512}, AreaLimits{8, 8}},
      {"ethernet v244", 4, true, false, false, false, false, byCount, "", "8", "8", AreaLimits{512, 512}, AreaLimits{168, 168}},
      {"typed junk", 0, false, false, false, false, false, byCount, "", "abc", "-5", AreaLimits{0, -5}, AreaLimits{0, -5}},
  };
  for (const auto& c : cases) {
    Configuration cfg;
    cfg.DeviceType = c.deviceType;
    cfg.FeatureV244 = c.v244;
    cfg.FeatureV300 = c.v300;
    cfg.FeatureV243 = c.v243;
    cfg.FeatureV233A = c.v233a;
    cfg.FeatureV246 = c.v246;
    cfg.Fieldbus.LengthByteOrConfigMode = c.mode;
    cfg.Fieldbus.TransactionOrConfigData = c.data;
    cfg.Fieldbus.InputBytes = c.inputBytes;
    cfg.Fieldbus.OutputBytes = c.outputBytes;
    EXPECT_EQ(areaLimits(cfg, LimitRule::AutomaticMapping), c.mapping) << c.name;
    EXPECT_EQ(areaLimits(cfg, LimitRule::SerialDownload), c.download) << c.name;
  }
}

// The byte count comes from the leading number of the status text, only for a Modbus master subnet
// 1 with FeatureV300; off, negative or empty texts give 0.
TEST(MemoryMap, CommandStatusBytes) {
  struct Case {
    bool v300;
    const char* protocol;
    const char* status;
    int bytes;
  } cases[] = {
      {true, words::ModbusMaster, "3字节", 3},  {true, words::ModbusMaster, "6字节", 6},
      {true, words::ModbusMaster, "关闭", 0},   {true, words::ModbusSlave, "3字节", 0},
      {false, words::ModbusMaster, "3字节", 0}, {true, words::ModbusMaster, "-3字节", 0},
      {true, words::ModbusMaster, "", 0},
  };
  for (const auto& c : cases) {
    Configuration cfg;
    cfg.FeatureV300 = c.v300;
    cfg.subnet(1).Protocol = c.protocol;
    cfg.subnet(1).CommandStatus = c.status;
    EXPECT_EQ(commandStatusBytes(cfg), c.bytes) << c.status;
  }
}

// Addresses are written as bare upper-case hex, with a minus for negatives. Reading accepts lower
// case and a trailing H, treats unreadable text as 0 and caps an overlong value at 1<<40.
TEST(MemoryMap, AddressTexts) {
  const std::pair<long long, const char*> written[] = {{0, "0"}, {2, "2"}, {168, "A8"}, {16384, "4000"}, {-10, "-A"}};
  for (auto [value, text] : written) {
    EXPECT_EQ(mapAddressText(value), text);
    EXPECT_EQ(mapAddressValue(text), value);
  }
  const std::pair<const char*, long long> read[] = {
      {"a8", 168}, {"zz", 0}, {"", 0}, {"-1", -1}, {"10H", 16}, {"FFFFFFFFFFFFFFFFFFFFFF", 1LL << 40}};
  for (auto [text, value] : read) EXPECT_EQ(mapAddressValue(text), value) << text;
}

}  // namespace
}  // namespace tarvex
