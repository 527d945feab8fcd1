/*
 * Builds configuration download messages and decodes configuration replies, checking bytes at
 * fixed offsets in the 1272-byte frame. The frame is laid out as follows. An 8-byte command head
 * comes first, then Ethernet settings in bytes 8 to 31, two 8-byte serial blocks at 32 and 40, and
 * a 36-byte header per subnet at 48 and 660. Each subnet header is followed by 48 command slots of
 * 12 bytes, at 84 and 696. Decoding tests turn a built download into a reply by rewriting its
 * command word, or hand-write bytes into a zeroed frame, and then compare the decoded
 * Configuration fields.
 */
#include <gtest/gtest.h>

#include "TestBytes.h"

#include "config/Configuration.h"
#include "net/ConfigurationMessage.h"
#include "net/EthernetFrame.h"

using namespace tarvex;
using namespace tarvex::net;

namespace {

using tarvex::test::bytes;

// Fills one command slot from text fields, in the same order as the slot bytes they encode; empty
// strings stand for fields left blank.
ModbusCommand command(std::string slave, std::string fc, std::string start, std::string count,
                      std::string map, std::string bit, std::string scan, std::string swap) {
  ModbusCommand c;
  c.SlaveAddress = slave;
  c.FunctionCode = fc;
  c.StartAddress = start;
  c.DataCount = count;
  c.MapAddress = map;
  c.BitOffset = bit;
  c.ScanMode = scan;
  c.WordMapping = swap;
  return c;
}

// Subnet 1 generic (the new configuration), subnet 2 a Modbus master with three commands.
Configuration sample() {
  // Starts from newConfiguration, so subnet 1 keeps its defaults and FeatureV312 keeps its
  // default. Only subnet 2 is edited; every later test builds on this state.
  Configuration cfg = newConfiguration();
  CONFIG& s2 = cfg.subnet(2);
  s2.MasterTransmission = "ASCII";
  s2.MasterParity = "偶校验";
  s2.PollDelay = "25";
  s2.CommandCount = 3;
  s2.Commands[0] = command("5", "3", "258", "10", "1F0", "0", "慢速扫描", "交换");
  s2.Commands[1] = command("7", "16", "0", "2", "4000", "3", "快速扫描", "不交换");
  s2.Commands[2] = command("5", "1", "65535", "17", "", "", "", "四字节交换");
  return cfg;
}

TEST(DownloadMessage, FramingAndEthernetSettings) {
  Configuration cfg = sample();
  std::string m = buildDownloadMessage(cfg);
  // 1272 is an 8-byte command head plus a 1264-byte body, and the body length appears in the next
  // check.
  ASSERT_EQ(m.size(), 1272u);
  // Command word 6 marks a download. 0x000004F0 = 1264, the length after the first 8 bytes. Byte
  // 11 carries the IP mode code.
  EXPECT_EQ(m.substr(0, 12), bytes({0, 0, 0, 6, 0, 0, 0x04, 0xF0, 0, 0, 0, 0}));
  EXPECT_EQ(m.substr(12, 12), bytes({0xC0, 0xA8, 0x00, 0x6E, 255, 255, 255, 0, 0xC0, 0xA8, 0, 1}));
  // FeatureV312: the two Ethernet options instead of the DNS addresses.
  EXPECT_EQ(m.substr(24, 8), bytes({0, 0, 0, 0, 0, 0, 0, 3}));
}

struct IpModeCase {
  std::string mode;
  int code;
};

TEST(DownloadMessage, IpModeCodes) {
  // Byte 11 is the last byte of the big-endian word at offset 8, so only the mode code changes
  // there.
  for (auto c : {IpModeCase{"静态配置", 0}, IpModeCase{"DHCP", 1}, IpModeCase{"BOOTP", 2}}) {
    Configuration cfg = sample();
    cfg.Fieldbus.IpMode = c.mode;
    EXPECT_EQ(buildDownloadMessage(cfg)[11], char(c.code)) << c.mode;
  }
}

struct OptionCase {
  bool v312;
  std::string lengthByte, transaction, dns1, dns2;
  std::string expected;
};

TEST(DownloadMessage, Bytes24To31) {
  // With FeatureV312, bytes 27 and 31 hold the two options: "开启" gives 1 and 3, "关闭" gives 0, and
  // the DNS text is ignored. Without it the two DNS addresses are written, and text that does not
  // parse ("" or "x") becomes FF FF FF FF.
  const OptionCase cases[] = {
      {true, "开启", "开启", "", "", bytes({0, 0, 0, 1, 0, 0, 0, 3})},
      {true, "关闭", "关闭", "8.8.8.8", "", bytes({0, 0, 0, 0, 0, 0, 0, 0})},
      {false, "开启", "开启", "8.8.4.4", "10.0.0.1", bytes({8, 8, 4, 4, 10, 0, 0, 1})},
      {false, "", "", "", "x", bytes({255, 255, 255, 255, 255, 255, 255, 255})},
  };
  for (const auto& c : cases) {
    Configuration cfg = sample();
    cfg.FeatureV312 = c.v312;
    cfg.Fieldbus.LengthByteOrConfigMode = c.lengthByte;
    cfg.Fieldbus.TransactionOrConfigData = c.transaction;
    cfg.Fieldbus.Dns1 = c.dns1;
    cfg.Fieldbus.Dns2 = c.dns2;
    EXPECT_EQ(buildDownloadMessage(cfg).substr(24, 8), c.expected) << c.v312 << c.dns1;
  }
}

TEST(DownloadMessage, SerialBlocksFollowTheProtocol) {
  // Each serial block is a 32-bit baud rate (0x4B00 = 19200), then data bits, parity code, stop
  // bits and a zero byte. Only the parity byte differs: 0 for subnet 1, 2 for "偶校验".
  std::string m = buildDownloadMessage(sample());
  // Subnet 1 generic: the generic-mode set (19200 8 无 1).
  EXPECT_EQ(m.substr(32, 8), bytes({0, 0, 0x4B, 0, 8, 0, 1, 0}));
  // Subnet 2 master with parity "偶校验".
  EXPECT_EQ(m.substr(40, 8), bytes({0, 0, 0x4B, 0, 8, 2, 1, 0}));
}

TEST(DownloadMessage, SubnetHeaders) {
  Configuration cfg = sample();
  CONFIG& s1 = cfg.subnet(1);
  s1.FrameControl = "分隔符";
  s1.StartChar = "2";
  s1.EndChar = "3";
  s1.AutoSend = "开启";
  std::string m = buildDownloadMessage(cfg);
  // Generic header words from offset 48: protocol 3, frame control 2, the values 10 and 111, then
  // start and end chars 2 and 3 in bytes 64 and 65. They are followed by auto send 1, a period of
  // 0x03E8 = 1000, and zeros.
  EXPECT_EQ(m.substr(48, 36), bytes({0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 10, 0, 0, 0, 111, 2, 3, 0, 0,
                                     0, 0, 0, 1, 0, 0, 0x03, 0xE8, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Subnet 2 in ASCII still sends 0 at offset 8; OutputMode "逢变输出" is 3.
  EXPECT_EQ(m.substr(660, 36), bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x2C, 0, 0, 0, 25,
                                      0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 3}));
  // Switching subnet 1 to a Modbus master replaces the generic layout with the master layout. In
  // the master layout, word 0 is protocol 0, word 8 is 1 for ASCII on subnet 1, word 12 is 300,
  // word 16 is the poll delay, and word 20 is the output mode ("禁止输出" = 2).
  cfg.subnet(1).Protocol = "Modbus主站";
  cfg.subnet(1).MasterTransmission = "ASCII";
  cfg.subnet(1).OutputMode = "禁止输出";
  m = buildDownloadMessage(cfg);
  EXPECT_EQ(m.substr(48, 24), bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0x01, 0x2C, 0, 0, 0, 0,
                                     0, 0, 0, 2}));
  // A Modbus slave subnet writes protocol code 3, the same code the generic mode writes.
  cfg.subnet(1).Protocol = "Modbus从站";
  EXPECT_EQ(buildDownloadMessage(cfg).substr(48, 4), bytes({0, 0, 0, 3}));
}

TEST(DownloadMessage, CommandSlots) {
  std::string m = buildDownloadMessage(sample());
  // Slot layout: slave byte, function byte, big-endian 16-bit start, count and map address (map
  // text read as hex, so "1F0" gives 01 F0), then bit offset, scan byte, mapping byte and a zero
  // pad. Blank map and bit offset become 0, and "四字节交换" becomes 2.
  EXPECT_EQ(m.substr(696, 36), bytes({5, 3, 0x01, 0x02, 0, 10, 0x01, 0xF0, 0, 1, 1, 0,  //
                                      7, 16, 0, 0, 0, 2, 0x40, 0x00, 3, 0, 0, 0,        //
                                      5, 1, 0xFF, 0xFF, 0, 17, 0, 0, 0, 1, 2, 0}));
  // Slots 4 to 48 of subnet 2 and all of subnet 1 (no commands) stay zero.
  EXPECT_EQ(m.substr(732), std::string(1272 - 732, '\0'));
  // Subnet 1's 48 slots fill 84 to 659, up to the subnet 2 header at 660.
  EXPECT_EQ(m.substr(84, 576), std::string(576, '\0'));
}

// --- decoding ---------------------------------------------------------------

std::string asReply(std::string message) {
  // Command word 5 is the upload reply type, the one the decoder expects.
  writeU32(message, 0, 5);
  return message;
}

TEST(ConfigurationReply, RoundTripsAModbusMasterConfiguration) {
  Configuration cfg = sample();
  // Switching FeatureV312 off makes bytes 24 to 31 carry DNS addresses, so Dns1 can round-trip.
  cfg.FeatureV312 = false;
  cfg.Fieldbus.Dns1 = "8.8.4.4";
  cfg.Fieldbus.IpMode = "DHCP";
  CONFIG& s1 = cfg.subnet(1);
  s1.Protocol = "Modbus主站";
  s1.MasterTransmission = "ASCII";
  s1.CommandCount = 3;
  s1.Commands[0] = command("5", "3", "0", "4", "10", "0", "快速扫描", "不交换");
  s1.Commands[1] = command("7", "4", "9", "1", "20", "0", "慢速扫描", "交换");
  s1.Commands[2] = command("5", "6", "1", "1", "4002", "0", "快速扫描", "四字节交换");
  Configuration out = newConfiguration();
  // Decoding into a fresh newConfiguration shows which fields come only from the bytes.
  ASSERT_TRUE(decodeConfigurationMessage(asReply(buildDownloadMessage(cfg)), out));
  EXPECT_EQ(out.Fieldbus.IpMode, "DHCP");
  EXPECT_EQ(out.Fieldbus.Dns1, "8.8.4.4");
  const CONFIG& o1 = out.subnet(1);
  EXPECT_EQ(o1.Protocol, "Modbus主站");
  EXPECT_EQ(o1.MasterTransmission, "ASCII");
  EXPECT_EQ(o1.MasterBaud, "19200");
  ASSERT_EQ(int(o1.CommandCount), 3);
  ASSERT_EQ(int(o1.NodeCount), 2);
  // One node is created per distinct slave address, in first-seen order, named "节点-" plus the
  // address.
  EXPECT_EQ(o1.Nodes[0], (NodeEntry{"5", "节点-5"}));
  EXPECT_EQ(o1.Nodes[1], (NodeEntry{"7", "节点-7"}));
  // NodeNumber is the 1-based position of the command's slave in the node list: slave 5 → 1, 7 →
  // 2, 5 again → 1.
  const int numbers[] = {1, 2, 1};
  for (int k = 0; k < 3; ++k) {
    const ModbusCommand& a = s1.Commands[size_t(k)];
    const ModbusCommand& b = o1.Commands[size_t(k)];
    EXPECT_EQ(b.NodeNumber, numbers[k]);
    EXPECT_EQ(b.SlaveAddress, a.SlaveAddress);
    EXPECT_EQ(b.FunctionCode, a.FunctionCode);
    EXPECT_EQ(b.StartAddress, a.StartAddress);
    EXPECT_EQ(b.DataCount, a.DataCount);
    EXPECT_EQ(b.MapAddress, a.MapAddress);
    EXPECT_EQ(b.ScanMode, a.ScanMode);
    EXPECT_EQ(b.WordMapping, a.WordMapping);
  }
  const CONFIG& o2 = out.subnet(2);
  EXPECT_EQ(o2.MasterTransmission, "RTU");  // subnet 2 always reads back as RTU
  EXPECT_EQ(o2.MasterParity, "偶校验");
  EXPECT_EQ(o2.PollDelay, "25");
  ASSERT_EQ(int(o2.CommandCount), 3);
  // Map addresses decode to lower-case hex text without leading zeros.
  EXPECT_EQ(o2.Commands[0].MapAddress, "1f0");  // mapping bytes 01 F0
  EXPECT_EQ(o2.Commands[0].StartAddress, "258");
  EXPECT_EQ(o2.Commands[2].StartAddress, "65535");
  // A blank map address was written as 0 and reads back as "0", not as an empty string.
  EXPECT_EQ(o2.Commands[2].MapAddress, "0");
}

TEST(ConfigurationReply, AllOnesAddressesGiveDefaults) {
  std::string r = asReply(std::string(1272, '\0'));
  for (size_t i = 12; i < 32; ++i) r[i] = char(0xFF);
  Configuration out;
  ASSERT_TRUE(decodeConfigurationMessage(r, out));
  EXPECT_EQ(out.Fieldbus.IpAddress, "192.168.0.110");
  EXPECT_EQ(out.Fieldbus.SubnetMask, "255.255.255.0");
  EXPECT_EQ(out.Fieldbus.GatewayAddress, "192.168.0.1");
  EXPECT_EQ(out.Fieldbus.Dns1, "0.0.0.0");
  EXPECT_EQ(out.Fieldbus.Dns2, "0.0.0.0");
}

TEST(ConfigurationReply, EightByteReplyDecodesToZeroValues) {
  Configuration out = sample();
  ASSERT_TRUE(decodeConfigurationMessage(bytes({0, 0, 0, 5, 0, 0, 0, 0}), out));
  EXPECT_EQ(out.DeviceType, 4);
  EXPECT_EQ(out.Fieldbus.BusType, "EtherNet/IP");
  EXPECT_EQ(out.Fieldbus.IpMode, "静态配置");
  EXPECT_EQ(out.Fieldbus.IpAddress, "0.0.0.0");
  for (int n : {1, 2}) {
    EXPECT_EQ(out.subnet(n).Protocol, "Modbus主站");
    EXPECT_EQ(int(out.subnet(n).CommandCount), 0);
    EXPECT_EQ(int(out.subnet(n).NodeCount), 0);
    EXPECT_EQ(out.subnet(n).MasterBaud, "0");
    EXPECT_EQ(out.subnet(n).MasterParity, "无");
  }
  EXPECT_EQ(out.subnet(1).OutputMode, "逢变输出");
}

TEST(ConfigurationReply, GenericSubnetOneKeepsDnsAndCommands) {
  Configuration before = sample();
  before.Fieldbus.Dns1 = "1.2.3.4";
  before.subnet(1).CommandCount = 1;
  before.subnet(1).Commands[0] = command("9", "3", "0", "1", "0", "0", "快速扫描", "不交换");
  // Bytes 27 and 31 set the two Ethernet options. Byte 51 = 3 makes subnet 1 generic, and bytes 55
  // to 79 fill its generic header. Offsets 32 and 37 give the baud rate and parity code 9.
  std::string r = asReply(std::string(1272, '\0'));
  r[27] = 1;
  r[31] = 0;
  r[51] = 3;
  r[55] = 1;
  writeU32(r, 56, 20);
  writeU32(r, 60, 64);
  r[64] = 2;
  r[65] = 13;
  r[71] = 1;
  writeU32(r, 72, 500);
  r[79] = 0;
  writeU32(r, 32, 115200);
  r[37] = 9;
  Configuration out = before;
  // Decoding over an existing configuration: the DNS address, subnet 1's master baud and its
  // command list keep their earlier values while the generic fields are replaced.
  ASSERT_TRUE(decodeConfigurationMessage(r, out));
  const CONFIG& s1 = out.subnet(1);
  EXPECT_EQ(s1.Protocol, "通用模式");
  EXPECT_EQ(out.Fieldbus.LengthByteOrConfigMode, "开启");
  EXPECT_EQ(out.Fieldbus.TransactionOrConfigData, "关闭");
  EXPECT_EQ(out.Fieldbus.Dns1, "1.2.3.4");
  EXPECT_EQ(s1.GenericBaud, "115200");
  EXPECT_EQ(s1.GenericParity, "空格");
  EXPECT_EQ(s1.MasterBaud, before.subnet(1).MasterBaud);
  EXPECT_EQ(s1.FrameControl, "字符个数");
  EXPECT_EQ(s1.CharTimeout, "20");
  EXPECT_EQ(s1.CharCount, "64");
  EXPECT_EQ(s1.StartChar, "2");
  EXPECT_EQ(s1.EndChar, "13");
  EXPECT_EQ(s1.AutoSend, "开启");
  EXPECT_EQ(s1.AutoSendPeriod, "500");
  EXPECT_EQ(s1.UseCrc, "关闭");
  EXPECT_EQ(int(s1.CommandCount), 1);
  EXPECT_EQ(s1.Commands[0], before.subnet(1).Commands[0]);
}

TEST(ConfigurationReply, CommandCountAboveFortyEightKeepsFortyEight) {
  std::string r = asReply(std::string(1272, '\0'));
  // Subnet 1 claims 1000 commands and subnet 2 claims 0xFFFFFFFF. Only 48 slots exist, and their
  // slaves cycle through 1, 2 and 3.
  writeU32(r, 80, 1000);
  writeU32(r, 692, 0xFFFFFFFFu);
  for (int k = 0; k < 48; ++k) r[84 + 12 * k] = char(1 + k % 3);
  Configuration out;
  ASSERT_TRUE(decodeConfigurationMessage(r, out));
  // The count is capped at 48, and the three distinct slaves give three nodes.
  EXPECT_EQ(int(out.subnet(1).CommandCount), 48);
  EXPECT_EQ(int(out.subnet(1).NodeCount), 3);
  EXPECT_EQ(out.subnet(1).Commands[47].SlaveAddress, "3");
  EXPECT_EQ(int(out.subnet(2).CommandCount), 0);
}

TEST(ConfigurationReply, MoreSlavesThanNodesIsRefusedAndChangesNothing) {
  std::string r = asReply(std::string(1272, '\0'));
  // Nine commands with nine distinct slaves, 10 to 18.
  writeU32(r, 80, 9);
  for (int k = 0; k < 9; ++k) r[84 + 12 * k] = char(10 + k);
  Configuration out = sample();
  EXPECT_FALSE(decodeConfigurationMessage(r, out));
  // A refused reply leaves the target equal to a fresh sample, so nothing was half-written.
  EXPECT_EQ(out, sample());
}

TEST(ConfigurationReply, BytesBeyondTheBufferAreNotRead) {
  // A 4096-byte reply filled with 0x7F still decodes. The test expects nothing past the 1272-byte
  // frame to be read, and every slave decodes as "127".
  std::string r = asReply(std::string(4096, '\x7F'));
  r[51] = 0;
  writeU32(r, 80, 2);
  writeU32(r, 692, 48);
  Configuration out;
  ASSERT_TRUE(decodeConfigurationMessage(r, out));
  EXPECT_EQ(int(out.subnet(2).CommandCount), 48);
  EXPECT_EQ(out.subnet(2).Commands[47].SlaveAddress, "127");
}

}  // namespace
