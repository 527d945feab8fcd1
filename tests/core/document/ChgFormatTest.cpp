/*
 * Checks writeChg and readChg, which store a Configuration as a binary file. The file holds a
 * gateway kind, then class-tagged records for the fieldbus and the four subnets whose items depend
 * on the file version, then a trailer of GBK texts. Tests pin the byte layout and the length
 * prefixes, and check that reading and writing again gives the same bytes. They also check that
 * readChg refuses foreign, truncated or oversized input.
 */
#include <gtest/gtest.h>

#include "document/ChgFormat.h"
#include "text/Gbk.h"

namespace tarvex {
namespace {

// Four bytes, lowest first, as the file stores its int32 values.
std::string le32(int32_t v) {
  auto u = static_cast<uint32_t>(v);
  return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
          static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
}

// The search resumes one past each match, so overlapping occurrences are counted too.
size_t count(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

// Fills fields that only some versions store, node and command entries in subnet 3, and subnet 1's
// start and end characters, so a round trip has non-default values it could lose.
Configuration sampleConfiguration() {
  Configuration cfg = newConfiguration();
  cfg.DeviceType = 2;
  cfg.FeatureV300 = true;
  CONFIG& c = cfg.subnet(3);
  c.NodeCount = 2;
  c.Nodes[0] = {"5", "节点-5"};
  c.Nodes[1] = {"-1", "新节点"};
  c.CommandCount = 2;
  c.Commands[0] = {"5", "3", "0", "2", "4000", "0", "4", "交换", "CRC", "慢速扫描", 1};
  c.Commands[1] = {"", "16", "", "", "", "", "", "不交换", "", "快速扫描", 2};
  cfg.subnet(1).StartChar = "2";
  cfg.subnet(1).EndChar = "3";
  return cfg;
}

// A file read back keeps unused entries empty; the test configuration must match that.
Configuration asRead(Configuration cfg) {
  for (CONFIG& c : cfg.Subnets) {
    for (int i = c.NodeCount; i < kMaxNodes; ++i) c.Nodes[i] = NodeEntry{"", ""};
    for (int i = c.CommandCount; i < kMaxCommands; ++i) c.Commands[i] = ModbusCommand{};
  }
  return cfg;
}

// The file starts with gateway kind 4, then the FIELDBUS class record: tag 0xFFFF, schema 1, name
// length 8 and the name. It ends with the two trailer texts, each in GBK behind a one-byte length
// of 4.
TEST(ChgFormat, NewConfigurationFileLayout) {
  const std::string bytes = writeChg(newConfiguration());
  const std::string head = le32(4) + std::string("\xFF\xFF\x01\x00\x08\x00", 6) + "FIELDBUS";
  EXPECT_EQ(bytes.substr(0, head.size()), head);
  const std::string trailer = "\x04" + utf8ToGbk("关闭") + "\x04" + utf8ToGbk("开启");
  EXPECT_EQ(bytes.substr(bytes.size() - trailer.size()), trailer);
  // One class record for CONFIG, then tag 0x8003 before subnets 2 to 4.
  EXPECT_EQ(count(bytes, std::string("\xFF\xFF\x01\x00\x06\x00", 6) + "CONFIG" + le32(312)), 1u);
  // Tag 0x8003, followed by the version 312, refers back to the CONFIG class once for each of the
  // three later bodies.
  EXPECT_EQ(count(bytes, std::string("\x03\x80", 2) + le32(312)), 3u);
}

// A length under 255 takes one byte. From 255 to 65533 it is 0xFF plus a 16-bit little-endian
// length, and longer ones are 0xFF 0xFFFF plus a 32-bit length: 300 is FF 2C 01 and 70000 is FF FF
// FF 70 11 01 00. Offset 18 is BusType's prefix, after 4 + 2 + 2 + 2 + 8 header bytes.
TEST(ChgFormat, LengthPrefixForms) {
  struct Case { size_t length; std::string prefix; };
  const Case cases[] = {{0, std::string("\x00", 1)},
                        {254, "\xFE"},
                        {255, std::string("\xFF\xFF\x00", 3)},
                        {300, "\xFF\x2C\x01"},
                        {65533, "\xFF\xFD\xFF"},
                        {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
                        {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)}};
  for (const Case& c : cases) {
    Configuration cfg = newConfiguration();
    cfg.Fieldbus.BusType = std::string(c.length, 'x');
    const std::string bytes = writeChg(cfg);
    EXPECT_EQ(bytes.substr(18, c.prefix.size()), c.prefix) << c.length;
    auto back = readChg(bytes);
    ASSERT_TRUE(back) << c.length;
    EXPECT_EQ(back->Fieldbus.BusType, cfg.Fieldbus.BusType);
  }
}

// The read configuration equals the written one once unused entries are cleared, and writing it
// again gives the same bytes.
TEST(ChgFormat, RoundTripKeepsEveryField) {
  const Configuration cfg = sampleConfiguration();
  const std::string bytes = writeChg(cfg);
  auto back = readChg(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, asRead(cfg));
  EXPECT_EQ(writeChg(*back), bytes);
}

// Version 233 writes no trailer, so subnet 4's body is the end of the file.
TEST(ChgFormat, EmptySubnetBodyHasCountsThenVersionedItems) {
  Configuration cfg = newConfiguration();
  cfg.FileVersion = 233;
  CONFIG& c = cfg.subnet(4);
  c.Protocol = "P";
  c.MasterBaud = c.MasterDataBits = c.MasterParity = c.MasterStopBits = c.MasterTransmission = "";
  c.ResponseTimeout = c.PollDelay = c.OutputMode = c.PulseTime = c.ScanRatio = "";
  c.SlaveBaud = c.SlaveDataBits = c.SlaveParity = c.SlaveStopBits = c.SlaveAddress = c.SlaveTransmission = "";
  c.GenericBaud = c.GenericDataBits = c.GenericParity = c.GenericStopBits = c.FrameControl = "";
  c.CharTimeout = c.CharCount = c.AutoSend = c.AutoSendPeriod = c.UseCrc = "";
  c.CommInterface = c.DebugInterface = c.InputLengthByte = "";
  c.CustomBaud = c.CustomDataBits = c.CustomParity = "";
  c.CustomStopBits = "Z";
  cfg.FeatureV233B = true;
  const std::string bytes = writeChg(cfg);
  // tag, version, "P", 32 empty texts, "Z", two zero counts, flags 233A=0 233B=1, end of file.
  const std::string body = std::string("\x03\x80", 2) + le32(233) + "\x01P" + std::string(32, '\0') +
                           "\x01Z" + le32(0) + le32(0) + le32(0) + le32(1);
  ASSERT_GE(bytes.size(), body.size());
  EXPECT_EQ(bytes.substr(bytes.size() - body.size()), body);
}

// A version-233 file reads with every later item empty and every later flag false, keeps its
// version, and writes back the same bytes.
TEST(ChgFormat, Format233LoadsWithoutLaterItemsAndSavesAs233) {
  Configuration cfg = sampleConfiguration();
  cfg.FileVersion = 233;
  cfg.FeatureV233A = true;
  const std::string bytes = writeChg(cfg);
  auto back = readChg(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->FileVersion, 233);
  EXPECT_TRUE(back->FeatureV233A);
  EXPECT_FALSE(back->FeatureV243 || back->FeatureV244 || back->FeatureV245 || back->FeatureV246 ||
               back->FeatureV300 || back->FeatureV312);
  for (const CONFIG& c : back->Subnets) {
    EXPECT_EQ(c.DoubleErrorClear, "");
    EXPECT_EQ(c.CommandStatus, "");
    EXPECT_EQ(c.TimeoutAction, "");
    EXPECT_EQ(c.TimeoutCount, "");
    EXPECT_EQ(c.StartChar, "");
    EXPECT_EQ(c.EndChar, "");
  }
  EXPECT_EQ(back->Fieldbus.LengthByteOrConfigMode, "");
  EXPECT_EQ(back->Fieldbus.TransactionOrConfigData, "");
  EXPECT_EQ(back->subnet(3).Commands[0].WordMapping, "交换");
  EXPECT_EQ(writeChg(*back), bytes);
}

TEST(ChgFormat, VersionThresholdsDecideTheItems) {
  // Each format adds exactly its items to every one of the four bodies.
  Configuration cfg = newConfiguration();
  auto sizeAt = [&](int v) {
    cfg.FileVersion = v;
    return writeChg(cfg).size();
  };
  // Each step adds four times its per-body items. A GBK text takes one prefix byte plus two per
  // character, so a four-character text costs 9 bytes and an empty one costs 1.
  const size_t s232 = sizeAt(232);
  EXPECT_EQ(sizeAt(233), s232 + 4 * 8);                       // V233A, V233B
  EXPECT_EQ(sizeAt(243), sizeAt(233) + 4 * 4);                // V243
  EXPECT_EQ(sizeAt(244), sizeAt(243) + 4 * 4 + 5 + 3 * 1);    // V244, DoubleErrorClear "开启" / ""
  EXPECT_EQ(sizeAt(245), sizeAt(244) + 4 * 4);                // V245
  EXPECT_EQ(sizeAt(246), sizeAt(245) + 4 * 4 + 5 + 5);        // V246, trailer "关闭" "开启"
  EXPECT_EQ(sizeAt(300), sizeAt(246) + 4 * (4 + 5 + 9 + 2));  // V300, "关闭" "超时清零" "3"
  EXPECT_EQ(sizeAt(312), sizeAt(300) + 4 * (4 + 1 + 1));      // V312, StartChar, EndChar
  // At each version, the read flags and items appear only from their threshold on.
  for (int v : {232, 233, 243, 244, 245, 246, 300, 312}) {
    cfg.FileVersion = v;
    auto back = readChg(writeChg(cfg));
    ASSERT_TRUE(back) << v;
    EXPECT_EQ(back->FileVersion, v);
    EXPECT_EQ(back->FeatureV312, v >= 312) << v;
    EXPECT_EQ(back->subnet(1).DoubleErrorClear, v >= 244 ? "开启" : "") << v;
    EXPECT_EQ(back->Fieldbus.TransactionOrConfigData, v >= 246 ? "开启" : "") << v;
  }
}

TEST(ChgFormat, ReadsTheWideTextForm) {
  std::string bytes = writeChg(newConfiguration());
  // BusType "EtherNet/IP" (prefix 0x0B at offset 18) replaced by a wide "总线".
  const std::string wide = std::string("\xFF\xFE\xFF\x02\x3B\x60\xBF\x7E", 8);
  bytes.replace(18, 1 + 11, wide);
  auto back = readChg(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Fieldbus.BusType, "总线");
}

// Any header, class record or tag that the reader does not expect makes the whole read fail.
TEST(ChgFormat, RefusesWhatIsNotOurFile) {
  const std::string good = writeChg(sampleConfiguration());
  // Overwrites the bytes at an offset in a copy of the good file.
  auto patched = [&](size_t at, const std::string& with) {
    std::string b = good;
    b.replace(at, with.size(), with);
    return b;
  };
  // FIELDBUS has name length 8, so the first 0xFFFF class record with a 6-byte name is CONFIG's;
  // its schema is at offset +2.
  const size_t firstConfigTag = good.find(std::string("\xFF\xFF\x01\x00\x06\x00", 6));
  // The first 0x8003 tag followed by version 312 starts subnet 2's body.
  const size_t secondConfigTag = good.find(std::string("\x03\x80", 2) + le32(312));
  struct Case { const char* why; std::string bytes; };
  const Case cases[] = {
      {"schema 2", patched(6, std::string("\x02\x00", 2))},
      {"other class name", patched(10, "FIELDBUZ")},
      {"CONFIG where FIELDBUS belongs", patched(8, std::string("\x06\x00", 2)) },
      {"tag to an unassigned index", patched(secondConfigTag, std::string("\x05\x80", 2))},
      {"tag to an object, not a class", patched(secondConfigTag, std::string("\x02\x80", 2))},
      {"null object tag", patched(secondConfigTag, std::string("\x00\x00", 2))},
      {"CONFIG schema 2", patched(firstConfigTag + 2, std::string("\x02\x00", 2))},
      {"unknown gateway kind", patched(0, le32(9))},
      {"empty file", ""},
  };
  for (const Case& c : cases) EXPECT_FALSE(readChg(c.bytes)) << c.why;
}

// A subnet holds at most 8 nodes and 48 commands, so node counts of -1, 9 or 0x7FFFFFFF and
// command counts of -1 or 49 are refused.
TEST(ChgFormat, RefusesCountsTheRecordsCannotHold) {
  Configuration cfg = newConfiguration();
  const std::string bytes = writeChg(cfg);
  // The first counts follow subnet 1's texts; find them as the two zero int32 after the "RS232" pair.
  const std::string marker = "\x05RS485\x05RS232\x04" + utf8ToGbk("关闭");
  size_t at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  at += marker.size();
  at += 1 + 3 + 1 + 1 + 1 + 2 + 1 + 1;  // custom group: "300", "8", "无", "1"
  // In a new configuration both counts are zero.
  ASSERT_EQ(bytes.substr(at, 8), le32(0) + le32(0));
  for (int32_t bad : {-1, 9, 0x7FFFFFFF}) {
    std::string b = bytes;
    b.replace(at, 4, le32(bad));
    EXPECT_FALSE(readChg(b)) << "nodes " << bad;
  }
  for (int32_t bad : {-1, 49}) {
    std::string b = bytes;
    b.replace(at + 4, 4, le32(bad));
    EXPECT_FALSE(readChg(b)) << "commands " << bad;
  }
}

// Every proper prefix of a good file fails to read, so no item can be missing without notice.
TEST(ChgFormat, EveryTruncationIsAFormatError) {
  const std::string good = writeChg(sampleConfiguration());
  for (size_t n = 0; n < good.size(); ++n) ASSERT_FALSE(readChg(good.substr(0, n))) << n;
  EXPECT_TRUE(readChg(good));
}

// A length of 0x7FFFFFFF, given once in the plain form and once in the wide form through both
// escape steps, must be refused, because the file cannot supply that many bytes.
TEST(ChgFormat, HugeLengthPrefixDoesNotAllocate) {
  std::string bytes = writeChg(newConfiguration());
  bytes.replace(18, 1, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7));
  EXPECT_FALSE(readChg(bytes));
  bytes = writeChg(newConfiguration());
  bytes.replace(18, 1, std::string("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 9));
  EXPECT_FALSE(readChg(bytes));
}

}  // namespace
}  // namespace tarvex
