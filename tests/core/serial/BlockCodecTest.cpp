/*
 * Checks the byte frames that the serial codec builds for downloads and read requests against
 * expected hex text, one table row per frame. Each row's build function makes a Configuration
 * through gateway() or with(), calls one builder, and often cuts out a few bytes with substr
 * before hexOf turns them into text. Every full frame shown is a code byte, a length byte counting
 * the data bytes, the data, and a last byte equal to the low eight bits of the sum of all earlier
 * bytes. For example, 04 01 02 gives sum 07, and 14 03 00 55 AA adds to 116, giving 16.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FakeSerialPort.h"
#include "serial/BlockCodec.h"
#include "serial/Frame.h"

namespace tarvex::serial {
namespace {

using test::bytesOf;
using test::hexOf;

// Sets DeviceType before ResetConfiguration so that the defaults reset fills in belong to that
// gateway kind; rows that need only defaults, such as MasterShortBlock, build from this.
Configuration gateway(int deviceType) {
  Configuration cfg;
  cfg.DeviceType = deviceType;
  ResetConfiguration(cfg);
  return cfg;
}

// The name becomes the test name through the generator passed last to INSTANTIATE_TEST_SUITE_P, so
// each must be unique and usable as a gtest name; build returns raw bytes, and expected is their
// spaced upper-case hex.
struct FrameCase {
  const char* name;
  std::function<std::string()> build;
  const char* expected;
};

class BuiltFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(BuiltFrames, HaveTheirBytes) { EXPECT_EQ(hexOf(GetParam().build()), GetParam().expected); }

// Applies edit after the reset, so the reset's defaults cannot overwrite the edited fields.
Configuration with(int deviceType, const std::function<void(Configuration&)>& edit) {
  Configuration cfg = gateway(deviceType);
  edit(cfg);
  return cfg;
}

// Subnet 1 gets exactly one command, whose fields edit may change. Its frame reads 10 0D, subnet
// index 00, command index 00, then 03 03 for slave and function, start 01 00 (256), count 00 0A
// (10), map address 00 4A parsed from the hex text "4A", a 00 byte, scan mode 00, word mapping 00,
// and sum 78; the byte count "20" and "CRC" do not appear in it.
Configuration oneCommand(const std::function<void(ModbusCommand&)>& edit) {
  return with(1, [&](Configuration& c) {
    c.subnet(1).CommandCount = 1;
    ModbusCommand& m = c.subnet(1).Commands[0];
    m = {"3", "3", "256", "10", "4A", "0", "20", "不交换", "CRC", "快速扫描", 1};
    edit(m);
  });
}

// Only the mode "输入配置数据" parses the text: the frame 34 09 carries a count byte and eight data
// bytes, pairs of hex digits fill from the left, and the rest stay 00. A lone digit counts
// nothing, and a ninth pair is dropped. With "使用字节数选择" the count and all eight bytes are 0, so the
// sum is 34+09 = 3D.
Configuration cfgData(const char* mode, const char* text) {
  return with(1, [&](Configuration& c) {
    c.Fieldbus.LengthByteOrConfigMode = mode;
    c.Fieldbus.TransactionOrConfigData = text;
  });
}

// buildSubnetBlock takes a 0-based subnet index while Configuration::subnet is 1-based, so
// UnknownProtocolIsAllZero edits subnet(3) and builds index 2. Length 0E counts the 14 bytes from
// the index byte to the byte before the sum. PollDelayInTens shows that byte 12 holds the poll
// delay in tens, with 25 ms truncated to 02.
INSTANTIATE_TEST_SUITE_P(
    Codec, BuiltFrames,
    testing::Values(
        FrameCase{"MasterShortBlock", [] { return buildSubnetBlock(gateway(1), 0); },
                  "03 0E 00 00 05 00 00 00 00 00 01 2C 00 03 00 0A 50"},
        FrameCase{"ClearCommands", [] { return buildClearCommands(0); }, "14 03 00 55 AA 16"},
        FrameCase{"ReadSubnetParams", [] { return buildReadSubnetParams(2); }, "04 01 02 07"},
        FrameCase{"ReadCommandCount", [] { return buildReadCommandCount(1); }, "15 01 01 17"},
        FrameCase{"ReadCommandPacket", [] { return buildReadCommandPacket(1, 2); }, "16 02 01 02 1B"},
        FrameCase{"ReadDeviceNetParams", [] { return buildFrame(ReadDeviceNetParams); }, "22 00 22"},
        FrameCase{"PollDelayInTens",
                  [] { return buildSubnetBlock(with(1, [](auto& c) { c.subnet(1).PollDelay = "25"; }), 0).substr(12, 1); },
                  "02"},
        FrameCase{"Baud4800HasNoCode",
                  [] { return buildSubnetBlock(with(1, [](auto& c) { c.subnet(1).MasterBaud = "4800"; }), 0).substr(4, 1); },
                  "00"},
        FrameCase{"PulseTimeAndOutputMode",
                  [] {
                    // Bytes 10–11 hold ResponseTimeout big-endian, so 1000 gives 03 E8. Byte 13 is
                    // the output mode code, 04 for pulse output, and byte 14 is the pulse time in
                    // tens, so 250 gives 19 (25).
                    return buildSubnetBlock(with(1, [](auto& c) {
                                              c.subnet(1).OutputMode = "脉冲输出";
                                              c.subnet(1).PulseTime = "250";
                                              c.subnet(1).ResponseTimeout = "1000";
                                            }), 0).substr(10, 5);
                  },
                  "03 E8 00 04 19"},
        FrameCase{"SlaveBlock",
                  [] {
                    // A slave block puts protocol 01 at byte 3, then the slave baud code, parity
                    // 02 at byte 6, address 11 (17) at byte 8 and 01 for ASCII at byte 9, with
                    // bytes 10–15 zero; the sum is 03+0E+01+04+02+11+01 = 2A.
                    return buildSubnetBlock(with(1, [](auto& c) {
                                              c.subnet(1).Protocol = "Modbus从站";
                                              c.subnet(1).SlaveAddress = "17";
                                              c.subnet(1).SlaveBaud = "9600";
                                              c.subnet(1).SlaveParity = "偶校验";
                                              c.subnet(1).SlaveTransmission = "ASCII";
                                            }), 0);
                  },
                  "03 0E 00 01 04 00 02 00 11 01 00 00 00 00 00 00 2A"},
        FrameCase{"CustomProtocolSendsRtuAndNoMasterBytes",
                  [] {
                    // The custom protocol takes its baud from CustomBaud and its stop bits at byte
                    // 7. Byte 9 stays 00 even though MasterTransmission is ASCII, and the master
                    // bytes 10–15 are all zero.
                    return buildSubnetBlock(with(1, [](auto& c) {
                                              c.subnet(1).Protocol = "自定义协议";
                                              c.subnet(1).CustomBaud = "115200";
                                              c.subnet(1).MasterTransmission = "ASCII";
                                              c.subnet(1).CustomStopBits = "2";
                                            }), 0);
                  },
                  "03 0E 00 02 08 00 00 01 00 00 00 00 00 00 00 00 1C"},
        FrameCase{"UnknownProtocolIsAllZero",
                  [] { return buildSubnetBlock(with(1, [](auto& c) { c.subnet(3).Protocol = "x"; }), 2); },
                  "03 0E 02 00 00 00 00 00 00 00 00 00 00 00 00 00 13"},
        FrameCase{"LongGenericBlock",
                  [] {
                    // Device type 6 produces the long form: length 17 (23 data bytes) and 26 bytes
                    // in all, with the generic settings after byte 15; CharTimeout 300 appears as
                    // 01 2C.
                    return buildSubnetBlock(with(6, [](auto& c) {
                                              c.subnet(1).FrameControl = "字符个数";
                                              c.subnet(1).CharTimeout = "300";
                                              c.subnet(1).AutoSend = "开启";
                                              c.subnet(1).CommInterface = "RS232";
                                            }), 0);
                  },
                  "03 17 00 03 05 00 00 00 00 00 00 00 00 00 00 00 01 01 2C 6F 01 03 E8 00 01 AC"},
        FrameCase{"LongMasterBlockCarriesCommandStatus",
                  [] {
                    // Device type 3 also uses the long form; byte 16 carries the command status
                    // setting as 02, and the bytes up to 24 are zero before sum 5B.
                    return buildSubnetBlock(with(3, [](auto& c) { c.subnet(1).CommandStatus = "2字节"; }), 0).substr(16, 10);
                  },
                  "02 00 00 00 00 00 00 00 00 5B"},
        FrameCase{"DeviceNetBlock",
                  [] {
                    // DeviceNet parameters are four data bytes, address 05 followed by the codes
                    // for baud, input size and output size; the sum is 21+04+05+01+06+05 = 36.
                    return buildDeviceNetBlock(with(0, [](auto& c) {
                      c.Fieldbus.DeviceNetAddress = "5";
                      c.Fieldbus.DeviceNetBaud = "250K";
                      c.Fieldbus.InputBytes = "160";
                      c.Fieldbus.OutputBytes = "112";
                    }));
                  },
                  "21 04 05 01 06 05 36"},
        FrameCase{"ProfibusBlockShort", [] { return buildProfibusBlock(gateway(1)); }, "30 02 03 03 38"},
        FrameCase{"ProfibusBlockLong",
                  [] {
                    // Device type 3 adds a third Profibus byte, 01 when subnet 1's InputLengthByte
                    // is enabled, while the device type 1 form has only two.
                    return buildProfibusBlock(with(3, [](auto& c) {
                      c.Fieldbus.InputBytes = "48";
                      c.subnet(1).InputLengthByte = "开启";
                    }));
                  },
                  "30 03 02 03 01 39"},
        FrameCase{"ProfibusBlockWithDataSizes",
                  [] { return buildProfibusBlock(with(1, [](auto& c) { c.FeatureV300 = true; }), {300, 20}); },
                  "30 02 2C 14 72"},
        FrameCase{"CommandFrame", [] { return buildCommandFrame(oneCommand([](auto&) {}), 0, 0); },
                  "10 0D 00 00 03 03 01 00 00 0A 00 4A 00 00 00 78"},
        FrameCase{"LowerCaseMapAddress",
                  [] { return buildCommandFrame(oneCommand([](auto& m) { m.MapAddress = "4a"; }), 0, 0).substr(10, 2); },
                  "00 4A"},
        FrameCase{"SlowScanAndHighByte",
                  [] {
                    // The slow scan gives 01 at byte 13 and the high-byte mapping 01 at byte 14;
                    // on this model the low-byte and four-byte-swap mappings both give 02.
                    return buildCommandFrame(oneCommand([](auto& m) {
                      m.ScanMode = "慢速扫描";
                      m.WordMapping = "高字节";
                    }), 0, 0).substr(13, 2);
                  },
                  "01 01"},
        FrameCase{"LowByteIsTwo",
                  [] { return buildCommandFrame(oneCommand([](auto& m) { m.WordMapping = "低字节"; }), 0, 0).substr(14, 1); },
                  "02"},
        FrameCase{"FourByteSwapIsTwo",
                  [] { return buildCommandFrame(oneCommand([](auto& m) { m.WordMapping = "四字节交换"; }), 0, 0).substr(14, 1); },
                  "02"},
        FrameCase{"InputClearDoubleError",
                  [] { return buildInputClearFrame(with(1, [](auto& c) { c.subnet(1).DoubleErrorClear = "关闭"; }),
                                                   InputClearVariant::DoubleErrorClear); },
                  "32 01 00 33"},
        FrameCase{"InputClearTimeoutCount",
                  [] { return buildInputClearFrame(with(1, [](auto& c) { c.subnet(1).TimeoutCount = "5"; }),
                                                   InputClearVariant::TimeoutAction); },
                  "32 01 05 38"},
        FrameCase{"InputClearHold",
                  [] { return buildInputClearFrame(with(1, [](auto& c) { c.subnet(1).TimeoutAction = "保持"; }),
                                                   InputClearVariant::TimeoutAction); },
                  "32 01 00 33"},
        FrameCase{"CfgDataTwoBytes", [] { return buildProfibusCfgDataFrame(cfgData("输入配置数据", "D1 E1")); },
                  "34 09 02 D1 E1 00 00 00 00 00 00 F1"},
        FrameCase{"CfgDataOneByte", [] { return buildProfibusCfgDataFrame(cfgData("输入配置数据", "D1")).substr(2, 3); },
                  "01 D1 00"},
        FrameCase{"CfgDataSingleCharacter", [] { return buildProfibusCfgDataFrame(cfgData("输入配置数据", "D")).substr(2, 2); },
                  "00 00"},
        FrameCase{"CfgDataZeroDigit", [] { return buildProfibusCfgDataFrame(cfgData("输入配置数据", "0F")).substr(2, 2); },
                  "01 0F"},
        FrameCase{"CfgDataAtMostEight",
                  [] { return buildProfibusCfgDataFrame(cfgData("输入配置数据", "11 22 33 44 55 66 77 88 99")).substr(2, 9); },
                  "08 11 22 33 44 55 66 77 88"},
        FrameCase{"CfgDataByByteCount", [] { return buildProfibusCfgDataFrame(cfgData("使用字节数选择", "D1 E1")); },
                  "34 09 00 00 00 00 00 00 00 00 00 3D"}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// The error reply for AddCommand has code 90 followed by the two given bytes, and 90+02+03+00 =
// 95. withCode replaces only the code byte and recomputes the sum, so 03 01 02 06 becomes 04 01 02
// 07.
TEST(Frame, ErrorReplyAndWithCode) {
  EXPECT_EQ(hexOf(buildErrorReply(AddCommand, 3, 0)), "90 02 03 00 95");
  EXPECT_EQ(hexOf(withCode(bytesOf("03 01 02 06"), 0x04)), "04 01 02 07");
}

}  // namespace
}  // namespace tarvex::serial
