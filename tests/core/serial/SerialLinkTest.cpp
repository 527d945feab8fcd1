/*
 * Drives SerialLink against a FakeSerialPort and FakeClock, so every timing check runs on
 * simulated milliseconds, not real waits. The fake port answers each written request with the
 * scripted Arrival pieces, timed from the write. Each exchange case then checks the bytes
 * returned, the timed-out flag, the simulated time spent and how many waits the link made. Further
 * tests check that open reports each failure kind through the RecordingPrompter. Others check that
 * stored settings indexes turn into port settings and wire times.
 */
#include <gtest/gtest.h>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "serial/Frame.h"
#include "serial/SerialLink.h"
#include "serial/SerialSettingsMap.h"

namespace tarvex::serial {
namespace {

using test::Arrival;
using test::bytesOf;

// The reply split into pieces, each with its arrival time after the request.
struct LinkCase {
  // gtest uses this as the instance name, so each must be unique and made only of letters, digits
  // or underscores.
  const char* name;
  int baud;
  // Passed as the exchange's wait limit; every case uses 300 ms, the bound the timed-out cases are
  // checked against.
  int waitLimit;
  std::vector<Arrival> arrivals;
  std::string expected;  // hex of what the exchange returns
  bool timedOut;
  // Upper bound on simulated milliseconds from request to result, normally the last arrival's
  // time, since the exchange is expected to return as soon as a whole reply is in.
  int maxElapsedMs;
  // Only the last two cases set it, to 26: the full size of kLongBlockShortLength, which is 23
  // data bytes plus three framing bytes.
  size_t minFrameBytes = 0;  // for replies whose Length byte is not trusted
};

// Payload is one byte plus 12 per entry, all 0x01; for 20 entries that is 241 bytes, so the
// 244-byte count below means the frame adds three.
std::string packetOf(int entries) {
  return buildFrame(ReadCommandPacket, std::string(size_t(1 + 12 * entries), '\x01'));
}

class Exchanges : public testing::TestWithParam<LinkCase> {};

TEST_P(Exchanges, ReadOneWholeReplyWithinItsDeadline) {
  const LinkCase& c = GetParam();
  test::FakeClock clock;
  // The request text is ignored; whatever is written, the case's arrivals are delivered.
  test::FakeSerialPort port(clock, [&](const std::string&) { return c.arrivals; });
  SerialLink link(port, clock);
  SerialPortSettings settings;
  settings.portName = "/dev/fake";
  settings.baud = c.baud;
  test::RecordingPrompter prompter;
  ASSERT_TRUE(link.open(settings, prompter));
  const int64_t start = clock.now;
  // "01 00 01" is the request in every case; only the scripted reply varies.
  const ExchangeResult r = link.exchange(bytesOf("01 00 01"), c.waitLimit, c.minFrameBytes);
  EXPECT_EQ(test::hexOf(r.reply), c.expected);
  EXPECT_EQ(r.timedOut, c.timedOut);
  EXPECT_LE(clock.now - start, c.maxElapsedMs);
  // Waiting is event-driven: a handful of waits, not one per 50 ms step.
  EXPECT_LE(port.waits, static_cast<int>(c.arrivals.size()) + 2);
}

const std::string kInfo = "01 08 02 04 00 00 00 00 00 00 0F";
// A long subnet block (23 data bytes) under a short block's Length byte.
const std::string kLongBlockShortLength =
    "01 0E 00 00 05 00 00 00 00 00 01 2C 00 03 00 0A 00 00 00 00 00 00 00 00 00 4E";

// SlowHalves shows a 190 ms gap inside a reply does not end it. In StaleBytesDropped, AA BB at 0
// ms are expected to be dropped. In FirstByteTooLate, a first byte at 301 ms, one past the limit,
// is a timeout with nothing returned. TrailingBytesLeftAlone stops after one three-byte reply.
// ErrorReplyKeepsItsLengthWithMinimum ends at five bytes despite the minimum of 26.
// PartialReplyEndsAtDeadline returns the partial bytes, not flagged as timed out, after the limit
// plus kReplySettleMs plus up to 6 ms.
INSTANTIATE_TEST_SUITE_P(
    Serial, Exchanges,
    testing::Values(
        LinkCase{"WholeReply", 19200, 300, {{8, bytesOf(kInfo)}}, kInfo, false, 8},
        LinkCase{"SlowHalves", 19200, 300, {{10, bytesOf("01 08 02 04 00")}, {200, bytesOf("00 00 00 00 00 0F")}},
                 kInfo, false, 200},
        LinkCase{"StaleBytesDropped", 19200, 300, {{0, bytesOf("AA BB")}, {5, bytesOf("03 00 03")}}, "03 00 03", false, 5},
        LinkCase{"NothingArrives", 19200, 300, {}, "", true, 300},
        LinkCase{"FirstByteTooLate", 19200, 300, {{301, bytesOf("03 00 03")}}, "", true, 300},
        LinkCase{"TrailingBytesLeftAlone", 19200, 300, {{5, bytesOf("03 00 03 03 00 03")}}, "03 00 03", false, 5},
        LinkCase{"ErrorReplyOfFiveBytes", 19200, 300, {{5, bytesOf("90 02")}, {60, bytesOf("03 00 95")}},
                 "90 02 03 00 95", false, 60},
        LinkCase{"LongBlockReadPastItsLengthByte", 19200, 300,
                 {{5, bytesOf(kLongBlockShortLength.substr(0, 30))}, {40, bytesOf(kLongBlockShortLength.substr(30))}},
                 kLongBlockShortLength, false, 40, 26},
        LinkCase{"ErrorReplyKeepsItsLengthWithMinimum", 19200, 300, {{5, bytesOf("81 02 01 00 84")}},
                 "81 02 01 00 84", false, 5, 26},
        LinkCase{"PartialReplyEndsAtDeadline", 19200, 300, {{5, bytesOf("01 08 02")}}, "01 08 02", false,
                 300 + kReplySettleMs + 6}),
    [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

TEST(SerialLink, LongPacketAtLowBaudIsReadWhole) {
  // 20 entries (244 bytes) trickling in at 1200 baud take about two seconds.
  const std::string packet = packetOf(20);
  SerialPortSettings settings;
  settings.portName = "/dev/fake";
  settings.baud = 1200;
  std::vector<Arrival> arrivals;
  // Each 10-byte chunk arrives 100 ms plus the wire time of every byte up to that chunk's end,
  // about two seconds in all at 1200 baud; the last chunk is only 4 bytes, as substr clips it, yet
  // its time is reckoned for 250 characters.
  for (size_t i = 0; i < packet.size(); i += 10)
    arrivals.push_back({100 + wireTimeMs(i + 10, settings), packet.substr(i, 10)});
  test::FakeClock clock;
  test::FakeSerialPort port(clock, [&](const std::string&) { return arrivals; });
  SerialLink link(port, clock);
  test::RecordingPrompter prompter;
  ASSERT_TRUE(link.open(settings, prompter));
  // The only check is that all 244 bytes come back as one reply under the packet wait limit.
  const ExchangeResult r = link.exchange(bytesOf("16 02 00 00 18"), kPacketWaitLimitMs);
  EXPECT_EQ(r.reply, packet);
}

struct OpenCase {
  bool succeeds;
  SerialOpenFailure failure;
  const char* port;
  const char* message;
};

class Opening : public testing::TestWithParam<OpenCase> {};

TEST_P(Opening, ReportsItsMessage) {
  test::FakeClock clock;
  test::FakeSerialPort port(clock, [](const std::string&) { return std::vector<Arrival>{}; });
  port.openSucceeds = GetParam().succeeds;
  port.failure = GetParam().failure;
  SerialLink link(port, clock);
  SerialPortSettings settings;
  settings.portName = GetParam().port;
  test::RecordingPrompter prompter;
  const bool opened = link.open(settings, prompter);
  // An empty message means the case expects success: no prompt, open returns true and the link
  // reports open; otherwise exactly that one prompt and a closed link.
  const std::string message = GetParam().message;
  EXPECT_EQ(prompter.messages, message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message});
  EXPECT_EQ(opened, message.empty());
  EXPECT_EQ(link.isOpen(), message.empty());
}

// The failure kind matters only when the fake port's open fails. The third case opens a fake that
// would succeed, yet the empty port name must still fail, with a message that has no port name.
// The second case's message embeds the port name.
INSTANTIATE_TEST_SUITE_P(Serial, Opening,
                         testing::Values(OpenCase{true, SerialOpenFailure::CannotOpen, "/dev/pts/3", ""},
                                         OpenCase{false, SerialOpenFailure::CannotOpen, "/dev/ttyUSB7", "端口/dev/ttyUSB7打开失败!"},
                                         OpenCase{true, SerialOpenFailure::CannotOpen, "", "端口打开失败!"},
                                         OpenCase{false, SerialOpenFailure::CannotReadSettings, "COM3", "读取串口参数出错"},
                                         OpenCase{false, SerialOpenFailure::CannotApplySettings, "COM3", "串口设置出错"}));

TEST(SerialSettings, IndexesBecomePortSettings) {
  SerialSettings s;
  s.SerialPortNames = {"COM1", "COM3"};
  s.SerialPortIndex = -1;
  s.SerialBaudIndex = 7;
  s.SerialParityIndex = 3;
  s.SerialDataBitsIndex = 3;
  s.SerialStopBitsIndex = 1;
  // portSettingsFrom takes the settings by reference and turns the port index of -1 into 0, as the
  // next check confirms.
  SerialPortSettings p = portSettingsFrom(s);
  EXPECT_EQ(s.SerialPortIndex, 0);
  EXPECT_EQ(p.portName, "COM1");
  EXPECT_EQ(p.baud, 115200);
  EXPECT_EQ(p.parity, SerialParity::Mark);
  EXPECT_EQ(p.dataBits, 0);  // 5 bits: the port keeps its byte size
  EXPECT_EQ(p.stopBits, 2);
  s.SerialPortIndex = 1;
  s.SerialDataBitsIndex = 2;
  p = portSettingsFrom(s);
  EXPECT_EQ(p.portName, "COM3");
  EXPECT_EQ(p.dataBits, 6);
  p.baud = 1200;
  // 11 characters of 10 bits make 110 bits, 91.7 ms at 1200 baud, expected as 92.
  EXPECT_EQ(wireTimeMs(11, p), 92);  // 11 chars of 1+6+1+2 bits
}

TEST(SerialSettings, NewConfigurationRefillsPortsAndBaud) {
  SerialSettings s;
  s.SerialPortNames = {"COM9"};
  s.SerialBaudIndex = 2;
  // The given list replaces the stored names outright, and the number argument resets the baud
  // index: 4 leads to index 6 and 2 to index 7.
  refillSerialPorts(s, {"/dev/ttyUSB0", "/dev/ttyS1"}, 4);
  EXPECT_EQ(s.SerialPortNames, (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyS1"}));
  EXPECT_EQ(s.SerialBaudIndex, 6);
  refillSerialPorts(s, {}, 2);
  EXPECT_TRUE(s.SerialPortNames.empty());
  EXPECT_EQ(s.SerialBaudIndex, 7);
}

}  // namespace
}  // namespace tarvex::serial
