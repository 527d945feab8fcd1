/*
 * Runs whole download and upload sequences between the serial dialogs and a simulated gateway held
 * by SerialBench. The bench records every written request, every prompt and every progress line.
 * Each round trip downloads a sample configuration and checks which request codes went out. It
 * then uploads into a fresh configuration and compares that, field by field, with what the
 * download should bring back. Other tests cover refused checks, a device-type mismatch and
 * command-packet counts. They also cover gateways that stay silent, claim too many commands or
 * send a subnet block under a wrong Length byte.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "SequenceFixture.h"
#include "document/ChgJson.h"
#include "serial/Frame.h"
#include "text/Numbers.h"

namespace tarvex::serial {
namespace {

using test::SerialBench;
using test::sampleConfiguration;
using test::expectedAfterTrip;

// The lines where two configurations differ, as JSON ("" when equal).
std::string differences(const Configuration& a, const Configuration& b) {
  // Both sides are dumped with a one-blank indent so each field sits on its own line; the loop
  // stops at the end of the shorter dump, so extra lines on one side go unreported.
  std::istringstream left(configurationToJson(a).dump(1)), right(configurationToJson(b).dump(1));
  std::string l, r, out;
  for (int line = 1; std::getline(left, l) && std::getline(right, r); ++line)
    if (l != r) out += std::to_string(line) + ": " + l + " | " + r + "\n";
  return out;
}

struct TripCase {
  const char* name;
  // The configuration's DeviceType; the bench gateway is built with deviceType + 1 as the type
  // code it reports, as the mismatch test's message pairs type code 2 with DeviceType 1.
  int deviceType;
  // Applied when each sample is built, both the downloaded one and the one the upload fills, so
  // feature switches match on both sides.
  std::function<void(Configuration&)> flags;
  // Applied only to the downloaded configuration, after the sample is built; it may be empty.
  std::function<void(Configuration&)> edit;
  // Firmware major version the gateway reports; the input-clear cases expect code 0x32 at 4 but
  // not at 3.
  int firmwareMajor;
  std::vector<uint8_t> expectedCodes;  // request codes of the download, in order, without repeats
};

class RoundTrips : public testing::TestWithParam<TripCase> {};

TEST_P(RoundTrips, UploadGivesBackWhatWasDownloaded) {
  const TripCase& c = GetParam();
  Configuration original = sampleConfiguration(c.deviceType, c.flags);
  if (c.edit) c.edit(original);
  SerialBench bench(c.deviceType + 1, c.firmwareMajor);
  Configuration sent = original;
  ASSERT_TRUE(bench.download(sent)) << testing::PrintToString(bench.prompter.all);
  EXPECT_EQ(sent, original);  // a download changes nothing in the tool
  std::vector<uint8_t> codes;
  // Only the first byte of each written request is kept, and a code equal to the one just before
  // it is skipped, so several packets under one code count once.
  for (const std::string& w : bench.port.written)
    if (codes.empty() || codes.back() != byteAt(w, 0)) codes.push_back(byteAt(w, 0));
  EXPECT_EQ(codes, c.expectedCodes);

  Configuration like = sampleConfiguration(c.deviceType, c.flags);
  // With the command count cleared, the upload is the only source of the commands that get
  // compared.
  like.subnet(1).CommandCount = 0;
  ASSERT_TRUE(bench.upload(like)) << testing::PrintToString(bench.prompter.all);
  // An empty result means every dumped line of the uploaded configuration matches what
  // expectedAfterTrip makes of the original.
  EXPECT_EQ(differences(like, expectedAfterTrip(original)), "");
  EXPECT_TRUE(bench.state.KeepUploadedData);
  // Any prompt during the upload, even one that lets it finish, fails the case.
  EXPECT_TRUE(bench.prompter.all.empty()) << testing::PrintToString(bench.prompter.all);
}

// Per the slave-subnet test, a DeviceType 1 download writes device info, fieldbus and subnet
// blocks as 0x01, 0x30 and 0x03. The DeviceNet case has 0x21 in place of 0x30. The four-subnet and
// generic cases have no fieldbus code, and neither do those with FeatureV244.
INSTANTIATE_TEST_SUITE_P(
    Serial, RoundTrips,
    testing::Values(
        TripCase{"DeviceNet", 0, {},
                 [](Configuration& c) {
                   c.Fieldbus.DeviceNetAddress = "12";
                   c.Fieldbus.DeviceNetBaud = "500K";
                   c.Fieldbus.InputBytes = "128";
                   c.Fieldbus.OutputBytes = "96";
                 },
                 4, {0x01, 0x21, 0x03, 0x14, 0x10}},
        TripCase{"ProfibusTwoByteBlock", 1, {},
                 [](Configuration& c) { c.Fieldbus.InputBytes = c.Fieldbus.OutputBytes = "16"; }, 4,
                 {0x01, 0x30, 0x03, 0x14, 0x10}},
        TripCase{"ProfibusThreeByteBlockLongSubnet", 3, {},
                 [](Configuration& c) {
                   c.Fieldbus.InputBytes = "48";
                   c.subnet(1).InputLengthByte = "开启";
                   c.subnet(1).CommInterface = "RS232";
                   c.subnet(1).DebugInterface = "RS485";
                 },
                 4, {0x01, 0x30, 0x03, 0x14, 0x10}},
        TripCase{"FourSubnets", 2, {},
                 [](Configuration& c) {
                   // As a slave, subnet 3 writes only its 0x03 block; collapsing repeats merges
                   // that with subnet 4's 0x03, so the expected codes show just three 0x03, 0x14,
                   // 0x10 runs.
                   c.subnet(3).Protocol = "Modbus从站";
                   c.subnet(3).SlaveAddress = "9";
                   c.subnet(3).MasterBaud = "19200";  // a slave subnet does not send its master values
                   c.subnet(3).PollDelay = "0";
                   c.subnet(3).CommandCount = 0;
                   c.subnet(3).NodeCount = 0;
                   c.subnet(3).Nodes = {};
                   // Resets the commands to those of a default-constructed CONFIG, then sets the
                   // two option words on each one.
                   c.subnet(3).Commands = CONFIG{}.Commands;
                   for (auto& m : c.subnet(3).Commands) { m.WordMapping = "不交换"; m.ScanMode = "快速扫描"; }
                 },
                 4, {0x01, 0x03, 0x14, 0x10, 0x03, 0x14, 0x10, 0x03, 0x14, 0x10}},
        TripCase{"LongGenericBlock", 5, {},
                 [](Configuration& c) {
                   // The generic-mode subnet expects only 0x01 and 0x03: no fieldbus and no
                   // command writes.
                   CONFIG& s = c.subnet(1);
                   s.Protocol = "通用模式";
                   s.MasterBaud = "19200";
                   s.PollDelay = "0";
                   s.GenericBaud = "57600";
                   s.FrameControl = "字符个数";
                   s.CharTimeout = "700";
                   s.CharCount = "64";
                   s.AutoSend = "开启";
                   s.AutoSendPeriod = "2500";
                   s.UseCrc = "开启";
                   s.CommandCount = 0;
                   s.NodeCount = 0;
                   s.Nodes = {};
                   s.Commands = CONFIG{}.Commands;
                   for (auto& m : s.Commands) { m.WordMapping = "不交换"; m.ScanMode = "快速扫描"; }
                 },
                 4, {0x01, 0x03}},
        TripCase{"InputClearByTimeoutCount", 1, [](Configuration& c) { c.FeatureV300 = true; },
                 [](Configuration& c) { c.subnet(1).TimeoutCount = "7"; },
                 4, {0x01, 0x30, 0x03, 0x14, 0x10, 0x32}},
        TripCase{"InputClearHold", 1, [](Configuration& c) { c.FeatureV300 = true; },
                 [](Configuration& c) { c.subnet(1).TimeoutAction = "保持"; }, 4,
                 {0x01, 0x30, 0x03, 0x14, 0x10, 0x32}},
        TripCase{"NoInputClearBeforeVersion40", 1, [](Configuration& c) { c.FeatureV300 = true; }, {}, 3,
                 {0x01, 0x30, 0x03, 0x14, 0x10}},
        TripCase{"DoubleErrorClear", 1, [](Configuration& c) { c.FeatureV244 = true; },
                 [](Configuration& c) { c.subnet(1).DoubleErrorClear = "关闭"; }, 4, {0x01, 0x03, 0x14, 0x10, 0x32}},
        TripCase{"ProfibusConfigurationData", 1, [](Configuration& c) { c.FeatureV233A = true; },
                 [](Configuration& c) {
                   // The only case whose expected codes end with 0x34, here on firmware 3 with
                   // FeatureV233A.
                   c.Fieldbus.LengthByteOrConfigMode = "输入配置数据";
                   c.Fieldbus.TransactionOrConfigData = "d1 e1 ";
                   c.subnet(1).Commands[4].WordMapping = "低字节";
                 },
                 3, {0x01, 0x30, 0x03, 0x14, 0x10, 0x34}}),
    [](const testing::TestParamInfo<TripCase>& info) { return info.param.name; });

TEST(SerialDownload, SlaveSubnetSendsNoCommandsButCompletesRowThree) {
  Configuration cfg = sampleConfiguration(1);
  cfg.subnet(1).Protocol = "Modbus从站";
  cfg.subnet(1).SlaveAddress = "4";
  SerialBench bench(2);
  ASSERT_TRUE(bench.download(cfg));
  ASSERT_EQ(bench.port.written.size(), 3u);  // device info, fieldbus, subnet block
  // The last progress line must be the finished status, and a "done2" line must appear somewhere
  // in the record.
  EXPECT_EQ(bench.progress.lines.back(), "status1:下载完成!");
  EXPECT_NE(std::find(bench.progress.lines.begin(), bench.progress.lines.end(), "done2"), bench.progress.lines.end());
}

TEST(SerialDownload, RefusedChecksTouchNoPort) {
  Configuration cfg = sampleConfiguration(1);
  SerialBench bench(2);
  DownloadChecks checks = bench.passingChecks();
  // The first-stage check fails with its own prompt; open must then add the general
  // incomplete-configuration prompt and never open the port.
  checks.firstStage = [](Configuration&, SessionState&, Prompter& p) { p.message("子网1轮询延时时间未填"); return false; };
  SerialDownload refused(cfg, bench.state, bench.link, bench.prompter, bench.progress, checks);
  EXPECT_FALSE(refused.open());
  EXPECT_FALSE(bench.port.isOpen());
  EXPECT_EQ(bench.prompter.messages,
            (std::vector<std::string>{"子网1轮询延时时间未填", "信息配置未完成，请继续完成配置后再下载!"}));

  checks = bench.passingChecks();
  // With the button-press check refusing, open succeeds but download must stop before writing any
  // request.
  checks.buttonPress = [](Configuration&, SessionState&, Prompter&) { return false; };
  SerialDownload stopped(cfg, bench.state, bench.link, bench.prompter, bench.progress, checks);
  ASSERT_TRUE(stopped.open());
  EXPECT_FALSE(stopped.download());
  EXPECT_TRUE(bench.port.written.empty());
}

TEST(SerialDownload, TypeMismatchClosesThePortAndDisablesTheButton) {
  Configuration cfg = sampleConfiguration(1);
  // The gateway reports type code 1 while DeviceType 1 needs type code 2, as the status line
  // spells out.
  SerialBench bench(1);
  SerialDownload dialog(cfg, bench.state, bench.link, bench.prompter, bench.progress, bench.passingChecks());
  ASSERT_TRUE(dialog.open());
  EXPECT_FALSE(dialog.download());
  EXPECT_EQ(bench.prompter.messages, std::vector<std::string>{"设备类型不匹配!"});
  EXPECT_EQ(bench.progress.lines.back(),
            "status1:配置文件: 类型码2 Profibus网关 (DeviceType 1); 网关: 类型码1 DeviceNet网关 (DeviceType 0)");
  EXPECT_FALSE(bench.port.isOpen());
  // After the mismatch the dialog disables downloading, so the second call writes and prompts
  // nothing: the counts stay at the first attempt's one request and one prompt.
  EXPECT_FALSE(dialog.canDownload());
  EXPECT_FALSE(dialog.download());
  EXPECT_EQ(bench.port.written.size(), 1u);
  EXPECT_EQ(bench.prompter.messages.size(), 1u);
}

TEST(SerialDownload, FeatureV244AcceptsTypeCodeFiveAndSendsNoFieldbusBlock) {
  Configuration cfg = sampleConfiguration(0, [](Configuration& c) { c.FeatureV244 = true; });
  // Under FeatureV244 a DeviceType 0 configuration must accept type code 5 in place of 1 and skip
  // the DeviceNet parameter write.
  SerialBench bench(5);
  ASSERT_TRUE(bench.download(cfg)) << testing::PrintToString(bench.prompter.all);
  for (const std::string& w : bench.port.written) EXPECT_NE(byteAt(w, 0), WriteDeviceNetParams);
}

TEST(SerialUpload, PacketsOfSixForOneSubnetAndTwentyForFour) {
  // Each tuple is device type, command count and expected first packets. 13 commands in packets of
  // six need 3, and 21 in packets of twenty on the four-subnet type need 2. 7 in packets of six
  // also need 2.
  for (auto [deviceType, commands, packets] : {std::tuple{1, 13, 3}, std::tuple{2, 21, 2}, std::tuple{5, 7, 2}}) {
    Configuration cfg = sampleConfiguration(deviceType);
    CONFIG& s = cfg.subnet(1);
    s.CommandCount = commands;
    // Slots from 13 up get copies of command 1, so counts beyond the sample's own still hold valid
    // commands.
    for (int i = 13; i < commands; ++i) s.Commands[static_cast<size_t>(i)] = s.Commands[1];
    SerialBench bench(deviceType + 1);
    ASSERT_TRUE(bench.download(cfg));
    // Clearing the record leaves only the upload's writes to count.
    bench.port.written.clear();
    Configuration like = sampleConfiguration(deviceType);
    ASSERT_TRUE(bench.upload(like)) << testing::PrintToString(bench.prompter.all);
    int sent = 0;
    // Counts read-command-packet requests whose third byte is 0; those with any other third byte
    // are not counted.
    for (const std::string& w : bench.port.written) sent += byteAt(w, 0) == ReadCommandPacket && byteAt(w, 2) == 0;
    EXPECT_EQ(sent, packets) << deviceType;
    EXPECT_EQ(like.subnet(1).CommandCount, commands) << deviceType;
  }
}

TEST(SerialUpload, TheNewDocumentIsInTheCurrentFormat) {
  Configuration cfg = sampleConfiguration(1);
  SerialBench bench(2);
  ASSERT_TRUE(bench.download(cfg));
  Configuration like = sampleConfiguration(1);
  // The upload must replace this older FileVersion with kCurrentFileVersion.
  like.FileVersion = 233;  // as opened from an older file
  ASSERT_TRUE(bench.upload(like)) << testing::PrintToString(bench.prompter.all);
  EXPECT_EQ(like.FileVersion, kCurrentFileVersion);
}

TEST(SerialUpload, AFailureLateInTheUploadLeavesTheConfigurationAlone) {
  Configuration cfg = sampleConfiguration(1, [](Configuration& c) { c.FeatureV233A = true; });
  SerialBench bench(2, 3);
  // The gateway never answers the Profibus configuration-data read, so the upload fails after the
  // earlier blocks have already been read.
  bench.device.faults.silentCodes.insert(ReadProfibusCfgData);
  const Configuration before = cfg;
  EXPECT_FALSE(bench.upload(cfg));
  EXPECT_EQ(bench.prompter.messages, std::vector<std::string>{"上载Profibus配置数据失败"});
  // Everything read before the failure must be dropped: the configuration equals its copy and
  // KeepUploadedData stays false.
  EXPECT_EQ(cfg, before);
  EXPECT_FALSE(bench.state.KeepUploadedData);
}

TEST(SerialUpload, ACountAboveFortyEightReadsNoMoreThanFortyEight) {
  Configuration cfg = sampleConfiguration(1);
  SerialBench bench(2);
  ASSERT_TRUE(bench.download(cfg));
  // A gateway that claims 300 commands but holds 13.
  test::FakeSerialPort& port = bench.port;
  // Only the replacement port's writes are counted below.
  port.written.clear();
  GatewayDevice& device = bench.device;
  // The replacement port answers the command-count read itself with a three-byte payload whose
  // bytes 0x01 0x2C make 300. Every other request goes to the same simulated gateway.
  test::FakeSerialPort lying(bench.clock, [&](const std::string& request) {
    std::vector<test::Arrival> arrivals;
    if (byteAt(request, 0) == ReadCommandCount) arrivals.push_back({5, buildFrame(ReadCommandCount, std::string("\x00\x01\x2C", 3))});
    else if (auto reply = device.answer(request)) arrivals.push_back({5, *reply});
    return arrivals;
  });
  // This link shares the bench clock, so its waits advance the same simulated time the arrivals
  // are timed on.
  SerialLink link(lying, bench.clock);
  Configuration like = sampleConfiguration(1);
  SerialUpload dialog(like, bench.state, link, bench.prompter, bench.progress);
  ASSERT_TRUE(dialog.open());
  ASSERT_TRUE(dialog.upload()) << testing::PrintToString(bench.prompter.all);
  int packets = 0;
  for (const std::string& w : lying.written) packets += byteAt(w, 0) == ReadCommandPacket;
  EXPECT_EQ(packets, 8);  // 48 commands in packets of 6
  // Of the 48 commands read, only the 13 the gateway holds are kept, and the node count must stay
  // within eight.
  EXPECT_EQ(like.subnet(1).CommandCount, 13);
  EXPECT_LE(like.subnet(1).NodeCount, 8);
}

TEST(SerialUpload, LongSubnetBlockIsTakenByItsSumWhateverItsLengthByte) {
  Configuration cfg = sampleConfiguration(5);
  cfg.subnet(1).CommInterface = "RS232";  // the block's last data byte
  SerialBench bench(6);
  ASSERT_TRUE(bench.download(cfg)) << testing::PrintToString(bench.prompter.all);
  // A gateway that sends the 23 bytes of a long block under the Length byte 14.
  test::FakeSerialPort port(bench.clock, [&](const std::string& request) {
    std::vector<test::Arrival> arrivals;
    if (auto reply = bench.device.answer(request)) {
      // The Length byte is forced to 14 and the sum recomputed over every other byte, so only the
      // Length byte disagrees. The block then goes out in two pieces, 17 bytes at 5 ms and the
      // rest at 30 ms.
      if (byteAt(*reply, 0) == ReadSubnetParams) {
        (*reply)[1] = 14;
        reply->back() = static_cast<char>(frameSum(reply->substr(0, reply->size() - 1)));
        arrivals.push_back({5, reply->substr(0, 17)});
        arrivals.push_back({30, reply->substr(17)});
      } else {
        arrivals.push_back({5, *reply});
      }
    }
    return arrivals;
  });
  SerialLink link(port, bench.clock);
  Configuration like = sampleConfiguration(5);
  SerialUpload dialog(like, bench.state, link, bench.prompter, bench.progress);
  ASSERT_TRUE(dialog.open());
  ASSERT_TRUE(dialog.upload()) << testing::PrintToString(bench.prompter.all);
  // CommInterface is the block's last data byte, so reading it back shows all 23 data bytes were
  // taken, not the 14 the Length byte names.
  EXPECT_EQ(like.subnet(1).MasterBaud, "9600");
  EXPECT_EQ(like.subnet(1).CommInterface, "RS232");
}

}  // namespace
}  // namespace tarvex::serial
