/*
 * Checks parseReply on raw reply frames. The download form takes a reply and a DownloadReply,
 * returns the accepted code or 0, and keeps the error byte e1 of error replies. The upload form
 * takes UploadReplyRules, which say which optional forms and which subnet to expect, and stores
 * accepted data into UploadData. Replies with a wrong sum, data shorter than claimed, an
 * unexpected code or an out-of-range subnet return 0.
 */
#include <gtest/gtest.h>

#include "FakeSerialPort.h"
#include "serial/Frame.h"
#include "serial/ReplyParser.h"

namespace tarvex::serial {
namespace {

using test::bytesOf;

// code is what parseReply should return, 0 meaning rejected; e1 is compared only when code has
// kErrorBit set.
struct DownloadCase {
  const char* reply;
  int code;
  int e1;
};

class DownloadReplies : public testing::TestWithParam<DownloadCase> {};

// The reply text is streamed into failure messages so the failing row can be identified.
TEST_P(DownloadReplies, AreCheckedByCodeLengthAndSum) {
  DownloadReply kept;
  EXPECT_EQ(parseReply(bytesOf(GetParam().reply), kept), GetParam().code) << GetParam().reply;
  if (GetParam().code & kErrorBit) {
    EXPECT_EQ(kept.e1, GetParam().e1);
  }
}

// 03 00 04 fails the sum, and 03 01 03 claims a data byte it lacks. Code 04 is not accepted as a
// download reply. 94 02 01 00 97 is rejected although its sum is right. The device info reply
// needs all eight data bytes.
INSTANTIATE_TEST_SUITE_P(
    Serial, DownloadReplies,
    testing::Values(DownloadCase{"03 00 03", 0x03, 0}, DownloadCase{"03 00 04", 0, 0},
                    DownloadCase{"10 00 10", 0x10, 0}, DownloadCase{"14 00 14", 0x14, 0},
                    DownloadCase{"21 00 21", 0x21, 0}, DownloadCase{"30 00 30", 0x30, 0},
                    DownloadCase{"03 01 03", 0, 0}, DownloadCase{"90 02 03 00 95", 0x90, 3},
                    DownloadCase{"83 02 04 01 8A", 0x83, 4}, DownloadCase{"90 02 03 00 96", 0, 0},
                    DownloadCase{"94 02 01 00 97", 0, 0}, DownloadCase{"01 08 02 04 00 00 00 00 00 00 0F", 0x01, 0},
                    DownloadCase{"01 08 02 04 00 00 00 00 00 00 10", 0, 0},
                    DownloadCase{"01 08 02 04 00 00", 0, 0}, DownloadCase{"04 00 04", 0, 0},
                    DownloadCase{"03", 0, 0}, DownloadCase{"", 0, 0}));

// Type code 5 is accepted only when featureV244 is set; the following bytes 04 00 read as gateway
// version 40.
TEST(UploadReplies, DeviceTypeFiveNeedsFeatureV244) {
  const std::string reply = buildFrame(ReadDeviceInfo, bytesOf("05 04 00 00 00 00 00 00"));
  UploadData data;
  UploadReplyRules rules;
  EXPECT_EQ(parseReply(reply, rules, data), 0);
  rules.featureV244 = true;
  EXPECT_EQ(parseReply(reply, rules, data), ReadDeviceInfo);
  EXPECT_EQ(data.typeCode(), 5);
  EXPECT_EQ(data.gatewayVersion(), 40);
}

// The first data byte names the subnet and is stripped, so a 14-byte short payload stores 13 bytes
// in slot 1. With longSubnetBlock the reply must have 26 bytes, with the sum taken over the first
// 25. It then stores 22 bytes, and its subnet byte must match rules.subnet.
TEST(UploadReplies, SubnetBlockShortAndLong) {
  UploadData data;
  UploadReplyRules shortRules, longRules;
  longRules.longSubnetBlock = true;
  const std::string shortBlock = buildFrame(ReadSubnetParams, bytesOf("01 00 05 00 00 00 00 00 01 2C 00 03 00 0A"));
  EXPECT_EQ(parseReply(shortBlock, shortRules, data), ReadSubnetParams);
  EXPECT_EQ(data.subnetBlocks[1].size(), 13u);
  EXPECT_EQ(parseReply(shortBlock, longRules, data), 0);  // no 26 bytes to sum

  std::string longBlock = buildFrame(ReadSubnetParams, std::string(23, '\0'));
  longBlock[1] = 0x30;  // the long form's Length byte is not checked
  longBlock.back() = static_cast<char>(frameSum(longBlock.substr(0, 25)));
  EXPECT_EQ(parseReply(longBlock, longRules, data), ReadSubnetParams);
  EXPECT_EQ(data.subnetBlocks[0].size(), 22u);

  longRules.subnet = 2;  // a reply for another subnet than the one asked for
  EXPECT_EQ(parseReply(longBlock, longRules, data), 0);
  EXPECT_EQ(parseReply(buildFrame(ReadSubnetParams, bytesOf("04 00 05 00 00 00 00 00 01 2C 00 03 00 0A")),
                       shortRules, data),
            0);  // there is no subnet 4
}

// After the first data byte come 12-byte entries. Each entry is stored under the number in its own
// first byte, without that byte, so commands[0][1] starts with 2. Entry number 60 lies outside the
// table and is skipped. A changed sum or a cut reply returns 0.
TEST(UploadReplies, CommandPacketStoresEntriesByNumberWithinBounds) {
  std::string data1(1, '\0');
  for (int n : {0, 1, 60}) {
    std::string entry(12, '\0');
    entry[0] = static_cast<char>(n);
    entry[1] = static_cast<char>(n + 1);
    data1 += entry;
  }
  UploadData data;
  UploadReplyRules rules;
  EXPECT_EQ(parseReply(buildFrame(ReadCommandPacket, data1), rules, data), ReadCommandPacket);
  ASSERT_TRUE(data.commands[0][1].has_value());
  EXPECT_EQ((*data.commands[0][1])[0], 2);
  std::string bad = buildFrame(ReadCommandPacket, data1);
  bad.back() = static_cast<char>(bad.back() + 1);
  EXPECT_EQ(parseReply(bad, rules, data), 0);
  EXPECT_EQ(parseReply(bad.substr(0, 20), rules, data), 0);
}

// The command count follows the subnet byte big-endian, so 01 02 gives 258. Profibus replies have
// two data bytes unless longProfibusForm asks for three. Error reply 95 is accepted but 84 is not.
TEST(UploadReplies, CountFieldbusAndErrors) {
  UploadData data;
  UploadReplyRules rules;
  EXPECT_EQ(parseReply(bytesOf("15 03 00 01 02 1B"), rules, data), ReadCommandCount);
  EXPECT_EQ(data.commandCounts[0], 258);
  EXPECT_EQ(parseReply(bytesOf("22 04 05 01 03 05 34"), rules, data), ReadDeviceNetParams);
  EXPECT_EQ(data.fieldbus, bytesOf("05 01 03 05"));
  EXPECT_EQ(parseReply(bytesOf("31 02 03 03 39"), rules, data), ReadProfibusParams);
  EXPECT_EQ(data.fieldbus, bytesOf("03 03"));
  EXPECT_EQ(parseReply(bytesOf("31 03 03 03 01 3B"), rules, data), 0);
  rules.longProfibusForm = true;
  EXPECT_EQ(parseReply(bytesOf("31 03 02 03 01 3A"), rules, data), ReadProfibusParams);
  EXPECT_EQ(data.fieldbus, bytesOf("02 03 01"));
  EXPECT_EQ(parseReply(bytesOf("95 02 01 00 98"), rules, data), 0x95);
  EXPECT_EQ(parseReply(bytesOf("84 02 01 00 87"), rules, data), 0);
}

}  // namespace
}  // namespace tarvex::serial
