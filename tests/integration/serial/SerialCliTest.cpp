// tarvex-cli download and upload against the simulated gateway on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <sstream>

#include "SampleConfiguration.h"
#include "RecordingPrompter.h"
#include "document/ChgDocument.h"
#include "document/ChgJson.h"

namespace tarvex {
namespace {

// Outcome of one CLI run: exitCode stays -1 when the process crashed, and err holds all of its
// standard error as raw bytes for substring checks.
struct CliResult {
  int exitCode = -1;
  std::string err;
};

// Runs the command-line tool synchronously and gives it up to 60 seconds to finish; a crash
// reports -1, so it never passes for an expected exit code of 0 or 1.
CliResult runCli(const QStringList& args) {
  QProcess cli;
  cli.start(TARVEX_CLI, args);
  cli.waitForFinished(60000);
  return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1, cli.readAllStandardError().toStdString()};
}

// A simulated gateway for one test; stopped with SIGTERM at the end.
class Simulator {
 public:
  // Starts the simulator in serial mode and reads its standard output until a newline arrives or 5
  // seconds pass with nothing new; the first line is expected to announce the pseudo-terminal
  // path, and any other output leaves path() empty, which each test asserts against before using
  // it.
  explicit Simulator(QStringList args) {
    args.prepend("--serial");
    sim_.start(TARVEX_SIM, args);
    std::string line;
    while (sim_.waitForReadyRead(5000)) {
      line += sim_.readAllStandardOutput().toStdString();
      if (line.find('\n') != std::string::npos) break;
    }
    // The prefix test is rfind at position 0, and 8 is the length of that prefix, so "serial:
    // /dev/pts/4\n" yields "/dev/pts/4"; without a newline, find gives npos and substr keeps the
    // rest of the text.
    if (line.rfind("serial: ", 0) == 0) path_ = QString::fromStdString(line.substr(8, line.find('\n') - 8));
  }
  ~Simulator() {
    sim_.terminate();
    sim_.waitForFinished(3000);
  }
  const QString& path() const { return path_; }
  // Stops the simulator early so a test can check the simulator's own exit code; a crash gives -1.
  int stop() {
    sim_.terminate();
    sim_.waitForFinished(3000);
    return sim_.exitStatus() == QProcess::NormalExit ? sim_.exitCode() : -1;
  }

 private:
  QProcess sim_;
  QString path_;
};

// Dumps both configurations as JSON indented by one space and compares them line by line,
// reporting each differing pair as "line: left | right"; an empty result is the pass condition,
// and pairing stops as soon as either side runs out of lines.
std::string differences(const Configuration& a, const Configuration& b) {
  std::istringstream left(configurationToJson(a).dump(1)), right(configurationToJson(b).dump(1));
  std::string l, r, out;
  for (int line = 1; std::getline(left, l) && std::getline(right, r); ++line)
    if (l != r) out += std::to_string(line) + ": " + l + " | " + r + "\n";
  return out;
}

// Writes cfg as a .chg file with a fresh session state and a prompter that answers yes to any
// question, and returns whether the save succeeded.
bool save(const Configuration& cfg, const QString& path) {
  SessionState state;
  test::RecordingPrompter prompter;
  return saveChgFile(path.toStdString(), cfg, state, prompter);
}

// One round trip: deviceType picks the sample configuration and the simulated type code, flags
// runs while the sample is built, edit runs on the result, firmware goes to the simulator, and
// baud goes to the simulator and to both CLI runs.
struct TripCase {
  const char* name;
  int deviceType;
  std::function<void(Configuration&)> flags;
  std::function<void(Configuration&)> edit;
  const char* firmware;
  int baud;
};

class SerialRoundTrips : public testing::TestWithParam<TripCase> {};

TEST_P(SerialRoundTrips, DownloadThenUploadGivesTheConfigurationBack) {
  const TripCase& c = GetParam();
  QTemporaryDir dir;
  Configuration original = test::sampleConfiguration(c.deviceType, c.flags);
  // An empty edit is skipped, while flags is passed on to sampleConfiguration even when empty.
  if (c.edit) c.edit(original);
  const QString in = dir.filePath("in.chg"), out = dir.filePath("out.chg");
  ASSERT_TRUE(save(original, in));
  const QString baud = QString::number(c.baud);
  // The simulator's type code is one more than the device type, so deviceType 2 is announced as
  // "3".
  Simulator sim({"--type-code", QString::number(c.deviceType + 1), "--firmware", c.firmware, "--baud", baud});
  ASSERT_FALSE(sim.path().isEmpty());

  // The upload below runs against the same simulator after this download, not against a fresh one.
  const CliResult down = runCli({"download", "--port", sim.path(), "--baud", baud, "--yes", in});
  EXPECT_EQ(down.exitCode, 0) << down.err;
  EXPECT_NE(down.err.find("下载完成!"), std::string::npos) << down.err;
  const CliResult up = runCli({"upload", "--port", sim.path(), "--baud", baud, "--like", in, "--out", out});
  // A hard assertion, because the comparison below needs out.chg to exist.
  ASSERT_EQ(up.exitCode, 0) << up.err;
  EXPECT_NE(up.err.find("上载完成!"), std::string::npos) << up.err;

  Configuration uploaded;
  SessionState state;
  test::RecordingPrompter prompter;
  ASSERT_TRUE(openChgFile(out.toStdString(), uploaded, state, prompter));
  // The uploaded file is compared with expectedAfterTrip(original), not with original itself, and
  // the differing lines are shown on failure.
  EXPECT_EQ(differences(uploaded, test::expectedAfterTrip(original)), "");
  // The simulator must also end with exit code 0 once it is terminated after the trip.
  EXPECT_EQ(sim.stop(), 0);
}

void sameProfibusBytes(Configuration& c, const char* bytes) { c.Fieldbus.InputBytes = c.Fieldbus.OutputBytes = bytes; }

// Switches a subnet to the given protocol and resets the baud, poll delay, nodes and commands to
// fixed values.
void onlyProtocol(CONFIG& s, const char* protocol) {
  s.Protocol = protocol;
  s.MasterBaud = "19200";  // values of another protocol are not sent
  s.PollDelay = "0";
  s.NodeCount = 0;
  s.CommandCount = 0;
  s.Nodes = CONFIG{}.Nodes;
  // Entry 47 is read on each pass, and when the loop reaches entry 47 it receives its own mapping
  // back, so every entry ends up with the word mapping entry 47 held before the loop.
  for (ModbusCommand& m : s.Commands) m = {"", "", "", "", "", "", "", s.Commands[47].WordMapping, "", "快速扫描", 0};
}

// Each case becomes a test named after its name field, e.g.
// Serial/SerialRoundTrips.DownloadThenUploadGivesTheConfigurationBack/DeviceNet.
INSTANTIATE_TEST_SUITE_P(
    Serial, SerialRoundTrips,
    testing::Values(
        TripCase{"DeviceNet", 0, {},
                 [](Configuration& c) {
                   c.Fieldbus.DeviceNetAddress = "12";
                   c.Fieldbus.DeviceNetBaud = "500K";
                   c.Fieldbus.InputBytes = "128";
                   c.Fieldbus.OutputBytes = "96";
                 },
                 "4.0", 115200},
        TripCase{"ProfibusTwoByteBlock", 1, {}, [](Configuration& c) { sameProfibusBytes(c, "112"); }, "4.0", 115200},
        TripCase{"ProfibusThreeByteBlock", 3, {},
                 [](Configuration& c) {
                   sameProfibusBytes(c, "112");
                   c.subnet(1).InputLengthByte = "开启";
                   c.subnet(1).CommInterface = "RS232";
                   c.subnet(1).DebugInterface = "RS485";
                 },
                 "4.0", 115200},
        TripCase{"FourSubnets", 2, {},
                 [](Configuration& c) {
                   onlyProtocol(c.subnet(3), "Modbus从站");
                   c.subnet(3).SlaveAddress = "9";
                 },
                 "4.0", 115200},
        TripCase{"LongBlocksOfGenericMode", 5, {},
                 [](Configuration& c) {
                   onlyProtocol(c.subnet(1), "通用模式");
                   c.subnet(1).FrameControl = "字符个数";
                   c.subnet(1).CharTimeout = "700";
                   c.subnet(1).AutoSendPeriod = "2500";
                 },
                 "4.0", 115200},
        TripCase{"InputClearingFromVersion40", 1, [](Configuration& c) { c.FeatureV300 = true; },
                 [](Configuration& c) {
                   // The case that follows keeps the flag and byte counts, drops this timeout
                   // count and runs against firmware 3.9 instead of 4.0.
                   sameProfibusBytes(c, "112");
                   c.subnet(1).TimeoutCount = "7";
                 },
                 "4.0", 115200},
        TripCase{"NoInputClearingBefore40", 1, [](Configuration& c) { c.FeatureV300 = true; },
                 [](Configuration& c) { sameProfibusBytes(c, "112"); }, "3.9", 115200},
        TripCase{"ProfibusConfigurationData", 1, [](Configuration& c) { c.FeatureV233A = true; },
                 [](Configuration& c) {
                   sameProfibusBytes(c, "112");
                   c.Fieldbus.LengthByteOrConfigMode = "输入配置数据";
                   c.Fieldbus.TransactionOrConfigData = "5f 5f 5f 6f 6f ";  // 96 bytes in, 64 out
                 },
                 "3.0", 115200},
        TripCase{"LongCommandPacketAt1200Baud", 2, {},
                 [](Configuration& c) {
                   // Twenty-one commands, with entries 13 through 20 copied from entry 1, all sent
                   // at 1200 baud.
                   CONFIG& s = c.subnet(1);
                   s.CommandCount = 21;
                   for (int i = 13; i < 21; ++i) s.Commands[static_cast<size_t>(i)] = s.Commands[1];
                   // The comma operator runs onlyProtocol and then sets the slave address, both
                   // inside the loop for subnets 2 to 4.
                   for (int k = 2; k <= 4; ++k) onlyProtocol(c.subnet(k), "Modbus从站"), c.subnet(k).SlaveAddress = "3";
                 },
                 "4.0", 1200}),
    [](const testing::TestParamInfo<TripCase>& info) { return info.param.name; });

// One failure case: the simulator reports typeCode and misbehaves as the faults arguments say;
// each text in messages must end a line of the CLI's standard error, and the run must exit with
// exitCode.
struct FaultCase {
  const char* name;
  bool upload;
  int deviceType;
  int flags;  // 1: FeatureV300, 2: FeatureV244, 4: FeatureV233A
  const char* typeCode;
  QStringList faults;
  std::vector<std::string> messages;
  int exitCode;
};

class SerialFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(SerialFaults, EndWithTheirMessage) {
  const FaultCase& c = GetParam();
  QTemporaryDir dir;
  // Each flag bit turns on one feature, e.g. flags 2 sets only FeatureV244 and leaves the other
  // two false.
  Configuration cfg = test::sampleConfiguration(c.deviceType, [&](Configuration& f) {
    f.FeatureV300 = c.flags & 1;
    f.FeatureV244 = c.flags & 2;
    f.FeatureV233A = c.flags & 4;
  });
  // The same byte counts the round-trip cases use for device types 1 and 0.
  if (c.deviceType == 1) sameProfibusBytes(cfg, "112");
  if (c.deviceType == 0) cfg.Fieldbus.InputBytes = "128";
  const QString in = dir.filePath("in.chg"), out = dir.filePath("out.chg");
  ASSERT_TRUE(save(cfg, in));
  // An upload reads from a gateway that already holds the configuration.
  QStringList simArgs = {"--type-code", c.typeCode, "--baud", "115200"};
  if (c.upload) simArgs << "--serial-stored" << in;
  Simulator sim(simArgs + c.faults);
  ASSERT_FALSE(sim.path().isEmpty());
  const QStringList port = {"--port", sim.path(), "--baud", "115200"};
  // The subcommand and its own arguments come first and the port options last.
  const CliResult r = c.upload ? runCli(QStringList{"upload", "--like", in, "--out", out} + port)
                               : runCli(QStringList{"download", "--yes", in} + port);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
  // Appending a newline makes a message match only where a line ends with it, so an expected text
  // is not found inside a longer one that continues past it.
  for (const std::string& m : c.messages) EXPECT_NE(r.err.find(m + "\n"), std::string::npos) << m << "\n" << r.err;
  if (c.upload) {
    // A failed upload must leave no output file behind.
    EXPECT_FALSE(QFile::exists(out));
  }
}

// Expected by three cases, including NoClearReply, where silence after a different request yields
// this same text.
const char* kTypeTimeout = "读网关设备类型超时，请检查串口设置等";

// Only ClearNotAcknowledged and SlowHalvesStillRead expect exit code 0, and ClearNotAcknowledged
// needs both its error line and the completion line.
INSTANTIATE_TEST_SUITE_P(
    Serial, SerialFaults,
    testing::Values(
        FaultCase{"NoDeviceInfo", false, 1, 0, "2", {"--serial-silent", "0x01"}, {kTypeTimeout}, 1},
        FaultCase{"BadDeviceInfo", false, 1, 0, "2", {"--serial-wrong-sum", "0x01"},
                  {"下载出错。请检查串口选择和配置、设备是否上电、是否处于配置模式等"}, 1},
        FaultCase{"OtherGatewayKind", false, 1, 0, "3", {}, {"设备类型不匹配!"}, 1},
        FaultCase{"NoFieldbusAck", false, 0, 0, "1", {"--serial-silent", "0x21"}, {"DeviceNet或Profibus配置参数超时"}, 1},
        FaultCase{"FieldbusRefused", false, 1, 0, "2", {"--serial-refuse", "0x30"}, {"DeviceNet或Profibus参数配置下载出错"}, 1},
        FaultCase{"NoSubnetAck", false, 1, 0, "2", {"--serial-silent", "0x03"}, {"Modbus配置参数超时"}, 1},
        FaultCase{"SubnetWrongSum", false, 1, 0, "2", {"--serial-wrong-sum", "0x03"}, {"子网1Modbus参数配置下载出错"}, 1},
        FaultCase{"FourSubnetBlockRefused", false, 2, 0, "3", {"--serial-refuse", "0x03"}, {"子网1Modbus参数配置下载出错"}, 1},
        FaultCase{"ClearNotAcknowledged", false, 1, 0, "2", {"--serial-refuse", "0x14"}, {"清除命令出错", "下载完成!"}, 0},
        FaultCase{"FourSubnetClearNotAcknowledged", false, 2, 0, "3", {"--serial-refuse", "0x14"}, {"清除子网1命令出错"}, 1},
        FaultCase{"NoClearReply", false, 1, 0, "2", {"--serial-silent", "0x14"}, {kTypeTimeout}, 1},
        FaultCase{"NoAddCommandReply", false, 1, 0, "2", {"--serial-silent", "0x10"}, {"添加Modbus命令超时"}, 1},
        FaultCase{"OneSlaveOnly", false, 1, 0, "2", {"--serial-refuse-command", "2:3:0"}, {"不支持配置超过一个Modbus从站"}, 1},
        FaultCase{"CommandRefused", false, 1, 0, "2", {"--serial-refuse-command", "2:4:0"}, {"子网1Modbus命令配置2下载出错"}, 1},
        FaultCase{"FourSubnetCommandRefused", false, 2, 0, "3", {"--serial-refuse-command", "1:3:0"},
                  {"子网1Modbus参数配置1下载出错"}, 1},
        FaultCase{"NoInputClearReply", false, 1, 1, "2", {"--serial-silent", "0x32"}, {"下载配置参数超时"}, 1},
        FaultCase{"InputClearRefused", false, 1, 2, "2", {"--serial-refuse", "0x32"}, {"下载配置参数出错"}, 1},
        FaultCase{"CfgDataRefused", false, 1, 4, "2", {"--serial-refuse", "0x34"}, {"下载Profibus配置数据失败"}, 1},
        FaultCase{"SlowHalvesStillRead", false, 1, 0, "2", {"--serial-slow-halves", "150"}, {"下载完成!"}, 0},
        FaultCase{"HalvesTooSlow", false, 1, 0, "2", {"--serial-slow-halves", "600"},
                  {"下载出错。请检查串口选择和配置、设备是否上电、是否处于配置模式等"}, 1},
        FaultCase{"UploadNoDeviceInfo", true, 1, 0, "2", {"--serial-silent", "1"}, {kTypeTimeout}, 1},
        FaultCase{"UploadBadDeviceInfo", true, 1, 0, "2", {"--serial-wrong-sum", "1"},
                  {"上载出错。请检查串口选择和配置、设备是否上电、是否处于配置模式等"}, 1},
        FaultCase{"UploadOtherKind", true, 1, 0, "1", {}, {"设备类型不匹配!"}, 1},
        FaultCase{"NoFieldbusRead", true, 0, 0, "1", {"--serial-silent", "0x22"}, {"读DeviceNet/Profibus配置超时"}, 1},
        FaultCase{"FieldbusReadWrong", true, 1, 0, "2", {"--serial-wrong-sum", "0x31"}, {"读DeviceNet/Profibus配置出错"}, 1},
        FaultCase{"NoSubnetRead", true, 1, 0, "2", {"--serial-silent", "0x04"}, {"读Modbus配置超时"}, 1},
        FaultCase{"SubnetReadWrong", true, 1, 0, "2", {"--serial-wrong-sum", "0x04"}, {"读Modbus配置出错"}, 1},
        FaultCase{"FourSubnetReadWrong", true, 2, 0, "3", {"--serial-refuse", "0x04"}, {"读子网1Modbus配置出错"}, 1},
        FaultCase{"NoCountRead", true, 1, 0, "2", {"--serial-silent", "0x15"}, {"读Modbus命令数超时"}, 1},
        FaultCase{"CountReadWrong", true, 1, 0, "2", {"--serial-refuse", "0x15"}, {"读Modbus命令数出错"}, 1},
        FaultCase{"FourSubnetCountWrong", true, 2, 0, "3", {"--serial-wrong-sum", "0x15"}, {"读子网1Modbus命令数出错"}, 1},
        FaultCase{"NoPacketRead", true, 1, 0, "2", {"--serial-silent", "0x16"}, {"读Modbus命令列表超时"}, 1},
        FaultCase{"PacketWrong", true, 1, 0, "2", {"--serial-wrong-sum", "0x16"}, {"读Modbus命令列表包0出错"}, 1},
        FaultCase{"FourSubnetPacketWrong", true, 2, 0, "3", {"--serial-refuse", "0x16"}, {"读子网1Modbus命令列表包0出错"}, 1},
        FaultCase{"NoInputClearRead", true, 1, 1, "2", {"--serial-silent", "0x33"}, {"下载配置参数超时"}, 1},
        FaultCase{"InputClearReadRefused", true, 1, 2, "2", {"--serial-refuse", "0x33"}, {"下载配置参数出错"}, 1},
        FaultCase{"NoCfgDataRead", true, 1, 4, "2", {"--serial-silent", "0x35"}, {"上载Profibus配置数据失败"}, 1}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// No simulator runs here: the port path does not exist and no baud is given, so the run must exit
// 1 with a message naming the port.
TEST(SerialCli, PortThatDoesNotOpen) {
  QTemporaryDir dir;
  const QString in = dir.filePath("in.chg");
  ASSERT_TRUE(save(test::sampleConfiguration(1, {}), in));
  const CliResult r = runCli({"download", "--port", "/dev/tarvex-no-such-port", in});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("端口/dev/tarvex-no-such-port打开失败!"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace tarvex
