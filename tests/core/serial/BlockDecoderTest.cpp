/*
 * Feeds hand-built UploadData to decodeUpload and checks the option texts, nodes and commands it
 * writes into a Configuration. UploadData holds the raw blocks and counts an upload collects.
 * deviceInfo[0] is the reported type code, one more than the Configuration's DeviceType. Each
 * subnet block is held without its code, length, index and sum bytes, and each command arrives as
 * an 11-byte entry.
 */
#include <gtest/gtest.h>

#include "FakeSerialPort.h"
#include "serial/BlockDecoder.h"

namespace tarvex::serial {
namespace {

using test::bytesOf;

// Same reset as the codec tests' gateway(), so fields the upload does not carry keep the model's
// defaults.
Configuration resetTo(int deviceType) {
  Configuration cfg;
  cfg.DeviceType = deviceType;
  ResetConfiguration(cfg);
  return cfg;
}

// Lays out the 11 bytes in the command frame's order: slave, function 3, two 16-bit fields 0001
// and 0002 (the second reads back as DataCount 2), the map address big-endian (0x4A gives 00 4A),
// a 0 byte, scan byte 1 for slow scan, and the word mapping code.
CommandEntry entry(int slave, int map, int wordMapping = 0) {
  return {static_cast<uint8_t>(slave), 3, 0, 1, 0, 2, static_cast<uint8_t>(map >> 8), static_cast<uint8_t>(map & 255),
          0, 1, static_cast<uint8_t>(wordMapping)};
}

// Block bytes 7–8 (01 2C) give ResponseTimeout 300. Byte 9 is the poll delay in tens, so 02 reads
// back as 20. Byte 11 (07) gives pulse time 70 and byte 12 (0A) gives ScanRatio 10. The fieldbus
// codes 01 02 become sizes 16 and 48.
TEST(DecodeUpload, MasterSubnetTextsAndRounding) {
  Configuration cfg = resetTo(1);
  UploadData data;
  data.deviceInfo[0] = 2;
  data.fieldbus = bytesOf("01 02");
  data.subnetBlocks[0] = bytesOf("00 05 01 03 01 00 01 01 2C 02 04 07 0A");
  decodeUpload(data, cfg);
  const CONFIG& c = cfg.subnet(1);
  EXPECT_EQ(cfg.Fieldbus.BusType, "Profibus");
  EXPECT_EQ(cfg.Fieldbus.InputBytes, "16");
  EXPECT_EQ(cfg.Fieldbus.OutputBytes, "48");
  EXPECT_EQ(c.Protocol, "Modbus主站");
  EXPECT_EQ(c.MasterBaud, "19200");
  EXPECT_EQ(c.MasterDataBits, "7");
  EXPECT_EQ(c.MasterParity, "标记");
  EXPECT_EQ(c.MasterStopBits, "2");
  EXPECT_EQ(c.MasterTransmission, "ASCII");
  EXPECT_EQ(c.ResponseTimeout, "300");
  EXPECT_EQ(c.PollDelay, "20");  // 25 ms went out as 2
  EXPECT_EQ(c.OutputMode, "脉冲输出");
  EXPECT_EQ(c.PulseTime, "70");
  EXPECT_EQ(c.ScanRatio, "10");
  EXPECT_EQ(c.CommInterface, "RS485");
}

// Nodes come from the distinct slave addresses in command order, so slaves 1, 2, 1 give two nodes
// and NodeNumbers 1, 2, 1. Map addresses print as lower-case hex without leading zeros.
TEST(DecodeUpload, NodesFromSlaveAddressesAndLowerCaseMapAddress) {
  Configuration cfg = resetTo(1);
  UploadData data;
  data.deviceInfo[0] = 2;
  data.subnetBlocks[0] = std::string(13, '\0');
  data.commandCounts[0] = 3;
  data.commands[0][0] = entry(1, 0x4A);
  data.commands[0][1] = entry(2, 0x4000);
  data.commands[0][2] = entry(1, 0x10, 2);
  decodeUpload(data, cfg);
  const CONFIG& c = cfg.subnet(1);
  ASSERT_EQ(c.NodeCount, 2);
  EXPECT_EQ(c.Nodes[0].Name, "节点-1");
  EXPECT_EQ(c.Nodes[1].Name, "节点-2");
  ASSERT_EQ(c.CommandCount, 3);
  EXPECT_EQ(c.Commands[0].MapAddress, "4a");
  EXPECT_EQ(c.Commands[1].MapAddress, "4000");
  EXPECT_EQ(c.Commands[0].NodeNumber, 1);
  EXPECT_EQ(c.Commands[1].NodeNumber, 2);
  EXPECT_EQ(c.Commands[2].NodeNumber, 1);
  EXPECT_EQ(c.Commands[2].WordMapping, "四字节交换");
  EXPECT_EQ(c.Commands[0].ScanMode, "慢速扫描");
  EXPECT_EQ(c.Commands[0].DataCount, "2");
}

// The count 65535 is not trusted: 48 entries with slaves 1 to 48 yield only eight nodes, and
// commands whose slave gets no node are left out, so the first eight remain. commandCounts[1]
// fills subnet(2).
TEST(DecodeUpload, AtMostEightNodesAndFortyEightCommands) {
  Configuration cfg = resetTo(2);
  UploadData data;
  data.deviceInfo[0] = 3;
  data.commandCounts[1] = 65535;
  for (int i = 0; i < kMaxCommands; ++i) data.commands[1][static_cast<size_t>(i)] = entry(i + 1, i);
  decodeUpload(data, cfg);
  EXPECT_EQ(cfg.subnet(2).NodeCount, 8);
  EXPECT_EQ(cfg.subnet(2).CommandCount, 8);  // commands of a ninth slave have no node
  EXPECT_EQ(cfg.subnet(2).Commands[7].SlaveAddress, "8");
}

// Word mapping code 1 reads as "高字节" on device type 3 but "交换" on device type 1.
TEST(DecodeUpload, WordMappingWordsFollowTheModel) {
  for (int deviceType : {1, 3}) {
    Configuration cfg = resetTo(deviceType);
    UploadData data;
    data.deviceInfo[0] = static_cast<uint8_t>(deviceType + 1);
    data.commandCounts[0] = 1;
    data.commands[0][0] = entry(1, 0, 1);
    decodeUpload(data, cfg);
    EXPECT_EQ(cfg.subnet(1).Commands[0].WordMapping, deviceType == 3 ? "高字节" : "交换");
  }
}

// Subnet 1's 22-byte long block decodes as generic settings: CharCount 111 comes from 6F and the
// period 1000 from 03 E8. Subnet 2's protocol code 01 reads as a Modbus slave, and the unknown
// code 9 leaves subnet 3 exactly as it was.
TEST(DecodeUpload, SlaveAndGenericSubnets) {
  Configuration cfg = resetTo(6);
  UploadData data;
  data.deviceInfo[0] = 7;
  data.subnetBlocks[0] = bytesOf("03 03 00 00 00 00 00 00 00 00 00 00 00 01 01 2C 6F 01 03 E8 00 01");
  data.subnetBlocks[1] = bytesOf("01 04 00 02 00 11 01 00 00 00 00 00 00");
  data.subnetBlocks[2] = bytesOf("09 04 00 02 00 11 01 00 00 00 00 00 00");
  const CONFIG before3 = cfg.subnet(3);
  decodeUpload(data, cfg);
  EXPECT_EQ(cfg.subnet(1).Protocol, "通用模式");
  EXPECT_EQ(cfg.subnet(1).GenericBaud, "2400");
  EXPECT_EQ(cfg.subnet(1).FrameControl, "字符个数");
  EXPECT_EQ(cfg.subnet(1).CharTimeout, "300");
  EXPECT_EQ(cfg.subnet(1).CharCount, "111");
  EXPECT_EQ(cfg.subnet(1).AutoSend, "开启");
  EXPECT_EQ(cfg.subnet(1).AutoSendPeriod, "1000");
  EXPECT_EQ(cfg.subnet(1).CommInterface, "RS232");
  EXPECT_EQ(cfg.subnet(1).DebugInterface, "RS485");
  EXPECT_EQ(cfg.subnet(2).Protocol, "Modbus从站");
  EXPECT_EQ(cfg.subnet(2).SlaveAddress, "17");
  EXPECT_EQ(cfg.subnet(2).SlaveParity, "偶校验");
  EXPECT_EQ(cfg.subnet(2).SlaveTransmission, "ASCII");
  EXPECT_EQ(cfg.subnet(3), before3);  // protocol code 9 changes nothing
}

// Each byte becomes two lower-case hex digits and a space, including after the last byte.
TEST(DecodeUpload, ProfibusConfigText) {
  EXPECT_EQ(profibusConfigText(bytesOf("D1 E1")), "d1 e1 ");
  EXPECT_EQ(profibusConfigText(""), "");
}

}  // namespace
}  // namespace tarvex::serial
