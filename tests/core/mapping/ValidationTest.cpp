/*
 * Drives the download validation sequences (serial first stage, opening checks, second stage and
 * the TCP sequence) against a RecordingPrompter. Each case compares the verdict and every message
 * and question shown, in order. Cases start from a complete single-subnet, four-subnet or Ethernet
 * configuration and change one value, so the result shows which check fires first. SessionState
 * flags are preset per case and must come out unchanged. A second test checks which subnets get
 * their ByteCount texts refreshed on the way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "MappingFixtures.h"
#include "RecordingPrompter.h"
#include "mapping/MemoryMap.h"
#include "mapping/Validation.h"

namespace tarvex {
namespace {

using test::addCommand;
using test::masterConfig;

// Picks which of the four entry points run calls.
enum class Stage { First, Opening, Second, Tcp };

struct ValidationCase {
  const char* name;
  Stage stage;
  std::function<Configuration()> build;
  Verdict verdict;
  std::vector<std::string> texts;  // messages and questions in order
  // Preset MapConflictFound, and also the value expected afterwards.
  bool conflict = false;
  // Preset MapLimitExceeded, and also the value expected afterwards.
  bool limit = false;
  // Answers queued on the prompter, used before its default answer.
  std::vector<bool> answers = {};
};

// Heading that messages about unfilled values start with, followed by a blank line.
const std::string kIncomplete = std::string(kDownloadIncomplete) + "\n\n";

// A complete Profibus configuration with one register command at "0".
Configuration profibus() {
  Configuration cfg = masterConfig(1);
  addCommand(cfg, 1, "3", "2");
  return cfg;
}

// Copy of the base configuration with subnet 1 changed by the callback.
Configuration withSubnet1(std::function<void(CONFIG&)> change) {
  Configuration cfg = profibus();
  change(cfg.subnet(1));
  return cfg;
}

// Copy of the base configuration with its first command changed by the callback.
Configuration withCommand(std::function<void(ModbusCommand&)> change) {
  Configuration cfg = profibus();
  change(cfg.subnet(1).Commands[0]);
  return cfg;
}

Verdict run(Stage stage, Configuration& cfg, SessionState& state, Prompter& prompter) {
  switch (stage) {
    case Stage::First: return SerialFirstStage(cfg, state, prompter);
    case Stage::Opening: return SerialDownloadOpeningChecks(cfg, state, prompter);
    case Stage::Second: return SerialSecondStage(cfg, state, prompter);
    case Stage::Tcp: return TcpDownloadChecks(cfg, state, prompter);
  }
  // Returns Stop for any Stage value outside the four listed.
  return Verdict::Stop;
}

// With MapConflictFound or MapLimitExceeded preset, the second stage asks about each, conflict
// first, and a No stops it. The TCP sequence asks about conflicts but refuses an exceeded limit
// with a plain message.
const std::vector<ValidationCase>& cases() {
  static const std::vector<ValidationCase> all = {
      // Serial first stage, one subnet.
      {"complete", Stage::First, profibus, Verdict::Go, {}},
      {"devicenet address unfilled", Stage::First, [] {
         // DeviceNet kind: an unfilled node address stops without any message.
         Configuration cfg = masterConfig(0);
         cfg.Fieldbus.DeviceNetAddress = "-1";
         return cfg;
       }, Verdict::Stop, {}},
      {"devicenet 160+112", Stage::First, [] {
         // The byte pair is judged as a combination: 160 with 112 or 96 stops with the 240-byte
         // message, while 160 with 128 goes, so it is not a plain sum check.
         Configuration cfg = masterConfig(0);
         cfg.Fieldbus.InputBytes = "160";
         cfg.Fieldbus.OutputBytes = "112";
         return cfg;
       }, Verdict::Stop, {"TX-14、TX-140 输入字节+输出字节不能大于240字节，请选择合适的输入/输出组合"}},
      {"devicenet 160+96", Stage::First, [] {
         Configuration cfg = masterConfig(0);
         cfg.Fieldbus.InputBytes = "160";
         cfg.Fieldbus.OutputBytes = "96";
         return cfg;
       }, Verdict::Stop, {"TX-14、TX-140 输入字节+输出字节不能大于240字节，请选择合适的输入/输出组合"}},
      {"devicenet 160+128", Stage::First, [] {
         Configuration cfg = masterConfig(0);
         cfg.Fieldbus.InputBytes = "160";
         cfg.Fieldbus.OutputBytes = "128";
         return cfg;
       }, Verdict::Go, {}},
      {"response timeout before scan ratio", Stage::First, [] {
         // Only the first gap is reported, and the response timeout is checked before the scan
         // ratio.
         return withSubnet1([](CONFIG& s) { s.ResponseTimeout = s.ScanRatio = "-1"; });
       }, Verdict::Stop, {kIncomplete + "\"子网1响应等待时间未填"}},
      {"opening adds the caller's message", Stage::Opening, [] {
         // The opening checks show the same message and then the bare incomplete-download notice.
         return withSubnet1([](CONFIG& s) { s.ResponseTimeout = s.ScanRatio = "-1"; });
       }, Verdict::Stop, {kIncomplete + "\"子网1响应等待时间未填", kDownloadIncomplete}},
      {"empty response timeout is not unfilled", Stage::First, [] {
         // Only "-1" means unfilled; an empty text passes.
         return withSubnet1([](CONFIG& s) { s.ResponseTimeout = ""; });
       }, Verdict::Go, {}},
      {"poll delay", Stage::First, [] { return withSubnet1([](CONFIG& s) { s.PollDelay = "-1"; }); },
       Verdict::Stop, {kIncomplete + "子网1轮询延时时间未填"}},
      {"pulse time for pulse output", Stage::First, [] {
         // The pulse time is checked only when the output mode is pulse output.
         return withSubnet1([](CONFIG& s) { s.OutputMode = words::OutputPulse; });
       }, Verdict::Stop, {kIncomplete + "子网1脉冲输出时间未填"}},
      {"pulse time unused otherwise", Stage::First, [] {
         return withSubnet1([](CONFIG& s) { s.OutputMode = words::OutputOnChange; });
       }, Verdict::Go, {}},
      {"scan ratio", Stage::First, [] { return withSubnet1([](CONFIG& s) { s.ScanRatio = "-1"; }); },
       Verdict::Stop, {kIncomplete + "子网1扫描比率未填"}},
      {"slave address of a command", Stage::First, [] {
         return withCommand([](ModbusCommand& c) { c.SlaveAddress = "-1"; });
       }, Verdict::Stop, {kIncomplete + "子网1节点地址未填"}},
      {"start address before map address", Stage::First, [] {
         // Start address is checked before map address.
         return withCommand([](ModbusCommand& c) { c.StartAddress = c.MapAddress = "-1"; });
       }, Verdict::Stop, {kIncomplete + "子网1下节点-5起始地址未填"}},
      {"data count of slave 3", Stage::First, [] {
         // Command messages name the node by the command's slave address text.
         return withCommand([](ModbusCommand& c) { c.SlaveAddress = "3"; c.DataCount = "-1"; });
       }, Verdict::Stop, {kIncomplete + "子网1下节点-3数据个数未填"}},
      {"map address", Stage::First, [] { return withCommand([](ModbusCommand& c) { c.MapAddress = "-1"; }); },
       Verdict::Stop, {kIncomplete + "子网1下节点-5映射起始地址未填"}},
      {"bit offset", Stage::First, [] { return withCommand([](ModbusCommand& c) { c.BitOffset = "-1"; }); },
       Verdict::Stop, {kIncomplete + "子网1下节点-5映射位偏移量未填"}},
      {"format characters in a slave address stay text", Stage::First, [] {
         // The slave address is inserted as it stands, so format characters reach the message
         // unchanged.
         return withCommand([](ModbusCommand& c) { c.SlaveAddress = "%s%d%n"; c.StartAddress = "-1"; });
       }, Verdict::Stop, {kIncomplete + "子网1下节点-%s%d%n起始地址未填"}},
      {"second command checked after the first", Stage::First, [] {
         Configuration cfg = profibus();
         // The second command is checked only after the first passes.
         addCommand(cfg, 1, "1", "-1", "10");
         return cfg;
       }, Verdict::Stop, {kIncomplete + "子网1下节点-5数据个数未填"}},
      {"slave without address", Stage::First, [] {
         // A Modbus slave subnet with an empty address stops silently.
         return withSubnet1([](CONFIG& s) { s.Protocol = words::ModbusSlave; s.SlaveAddress = ""; });
       }, Verdict::Stop, {}},
      {"slave with address", Stage::First, [] {
         // With an address set, a slave subnet skips the master timing checks, so the unfilled
         // timeout passes.
         return withSubnet1([](CONFIG& s) { s.Protocol = words::ModbusSlave; s.SlaveAddress = "1"; s.ResponseTimeout = "-1"; });
       }, Verdict::Go, {}},
      {"input ends at the limit", Stage::First, [] {
         // Two registers at 0x1C end exactly at byte 32, the InputBytes limit.
         Configuration cfg = masterConfig(1);
         cfg.Fieldbus.InputBytes = "32";
         addCommand(cfg, 1, "3", "2", "1C");
         return cfg;
       }, Verdict::Go, {}},
      {"input one byte beyond", Stage::First, [] {
         // Forty inputs are five bytes, 0x1C to 0x20, one past the 32-byte area.
         Configuration cfg = masterConfig(1);
         cfg.Fieldbus.InputBytes = "32";
         addCommand(cfg, 1, "1", "40", "1c");
         return cfg;
       }, Verdict::Stop, {"节点-5 中输入命令的映射地址超出范围!"}},
      {"output measured from 0", Stage::First, [] {
         // Output addresses are measured from 0x4000: five registers take bytes 0-9, within ten.
         Configuration cfg = masterConfig(1);
         cfg.Fieldbus.OutputBytes = "10";
         addCommand(cfg, 1, "16", "5", "4000");
         return cfg;
       }, Verdict::Go, {}},
      {"output beyond", Stage::First, [] {
         // Ten bytes against eight stops, naming the node by its slave address.
         Configuration cfg = masterConfig(1);
         cfg.Fieldbus.OutputBytes = "8";
         addCommand(cfg, 1, "16", "5", "4000").SlaveAddress = "7";
         return cfg;
       }, Verdict::Stop, {"节点-7 中输出命令的映射地址超出范围!"}},
      {"no limit rule for v243", Stage::First, [] {
         // With FeatureV243 the range check still uses InputBytes: five registers need ten bytes
         // against eight.
         Configuration cfg = masterConfig(1);
         cfg.FeatureV243 = true;
         cfg.Fieldbus.InputBytes = "8";
         addCommand(cfg, 1, "3", "5");
         return cfg;
       }, Verdict::Stop, {"节点-5 中输入命令的映射地址超出范围!"}},
      {"invalid profibus data", Stage::First, [] {
         // Configuration data that cannot be decoded stops with its own message.
         Configuration cfg = profibus();
         cfg.FeatureV233A = true;
         cfg.Fieldbus.LengthByteOrConfigMode = words::ByConfigData;
         cfg.Fieldbus.TransactionOrConfigData = "0F";
         return cfg;
       }, Verdict::Stop, {kProfibusDataInvalid}},
      // Serial first stage, four subnets.
      {"four subnets: poll delay of subnet 3", Stage::First, [] {
         // DeviceType 2 has four subnets, and each is checked in turn.
         Configuration cfg = masterConfig(2);
         cfg.subnet(3).PollDelay = "-1";
         return cfg;
       }, Verdict::Stop, {kIncomplete + "子网3轮询延时时间未填"}},
      {"four subnets: command of subnet 4", Stage::First, [] {
         Configuration cfg = masterConfig(2);
         addCommand(cfg, 4, "3", "1").MapAddress = "-1";
         return cfg;
       }, Verdict::Stop, {kIncomplete + "子网4下节点-5映射起始地址未填"}},
      {"four subnets: slave subnet 2 without address", Stage::First, [] {
         // Switching subnet 2 to slave without setting its address stops silently.
         Configuration cfg = masterConfig(2);
         cfg.subnet(2).Protocol = words::ModbusSlave;
         return cfg;
       }, Verdict::Stop, {}},
      {"four subnets: no range check", Stage::First, [] {
         // Four-subnet devices skip the range check: 200 bytes at 0x3000 pass with InputBytes 0.
         Configuration cfg = masterConfig(2);
         cfg.Fieldbus.InputBytes = "0";
         addCommand(cfg, 1, "3", "100", "3000");
         return cfg;
       }, Verdict::Go, {}},
      // Serial second stage.
      {"profibus byte counts differ", Stage::Second, [] {
         // The second stage requires equal Profibus input and output byte counts unless
         // FeatureV300 is set.
         Configuration cfg = profibus();
         cfg.Fieldbus.OutputBytes = "32";
         return cfg;
       }, Verdict::Stop, {"Profibus输入输出字节数必须一致!"}},
      {"byte counts may differ with v300", Stage::Second, [] {
         Configuration cfg = profibus();
         cfg.FeatureV300 = true;
         cfg.Fieldbus.OutputBytes = "32";
         return cfg;
       }, Verdict::Go, {}},
      {"node address empty in subnet 4", Stage::Second, [] {
         // Subnet 4's node address is checked even on DeviceType 1, and an empty one stops with a
         // message.
         Configuration cfg = profibus();
         cfg.subnet(4).Nodes[0].Address = "";
         return cfg;
       }, Verdict::Stop, {"节点地址不能为空!"}},
      {"conflict answered No", Stage::Second, profibus, Verdict::Stop, {"内存映射有冲突!是否下载配置?"}, true,
       false, {false}},
      {"conflict answered Yes", Stage::Second, profibus, Verdict::Go, {"内存映射有冲突!是否下载配置?"}, true},
      {"conflict Yes, limit No", Stage::Second, profibus, Verdict::Stop,
       {"内存映射有冲突!是否下载配置?", "之前配置的内存映射地址超出最大有效值!是否下载配置?"}, true, true, {true, false}},
      {"limit answered Yes", Stage::Second, profibus, Verdict::Go,
       {"之前配置的内存映射地址超出最大有效值!是否下载配置?"}, false, true},
      // TCP sequence.
      {"tcp complete", Stage::Tcp, [] { return masterConfig(4); }, Verdict::Go, {}},
      {"tcp node of subnet 2", Stage::Tcp, [] {
         // The TCP sequence checks the node address of subnet 2 but, as the next case shows, not
         // that of subnet 3.
         Configuration cfg = masterConfig(4);
         cfg.subnet(2).Nodes[0].Address = "-1";
         return cfg;
       }, Verdict::Stop, {"节点地址不能为空!"}},
      {"tcp ignores subnet 3", Stage::Tcp, [] {
         Configuration cfg = masterConfig(4);
         cfg.subnet(3).Nodes[0].Address = "-1";
         return cfg;
       }, Verdict::Go, {}},
      {"tcp conflict answered No", Stage::Tcp, [] { return masterConfig(4); }, Verdict::Stop,
       {"内存映射有冲突!是否下载配置?"}, true, false, {false}},
      {"tcp limit refuses", Stage::Tcp, [] { return masterConfig(4); }, Verdict::Stop,
       {"内存映射地址超出最大有效值!"}, false, true},
      {"tcp input ends at 512", Stage::Tcp, [] {
         // 4096 inputs are 512 bytes from 0, exactly the Ethernet limit; one more input needs a
         // 513th byte and stops.
         Configuration cfg = masterConfig(4);
         addCommand(cfg, 2, "1", "4096", "0");
         return cfg;
       }, Verdict::Go, {}},
      {"tcp input ends at 513", Stage::Tcp, [] {
         Configuration cfg = masterConfig(4);
         addCommand(cfg, 2, "1", "4097", "0");
         return cfg;
       }, Verdict::Stop, {kMapBeyondLimit}},
      {"tcp output ends at 4200", Stage::Tcp, [] {
         // 128 registers from 0x4100 end at 0x4200, which is 512 output bytes past 0x4000; 129 go
         // one register over.
         Configuration cfg = masterConfig(4);
         addCommand(cfg, 1, "16", "128", "4100");
         return cfg;
       }, Verdict::Go, {}},
      {"tcp output beyond 4200", Stage::Tcp, [] {
         Configuration cfg = masterConfig(4);
         addCommand(cfg, 1, "16", "129", "4100");
         return cfg;
       }, Verdict::Stop, {kMapBeyondLimit}},
  };
  return all;
}

// The prompter answers Yes unless an answer was queued, and all shown texts are compared in order.
// Flags must come out as they went in, so no check changes them.
TEST(Validation, Sequences) {
  for (const ValidationCase& c : cases()) {
    Configuration cfg = c.build();
    SessionState state;
    state.MapConflictFound = c.conflict;
    state.MapLimitExceeded = c.limit;
    test::RecordingPrompter prompter(true);
    for (bool a : c.answers) prompter.answer({a});
    EXPECT_EQ(run(c.stage, cfg, state, prompter), c.verdict) << c.name;
    EXPECT_EQ(prompter.all, c.texts) << c.name;
    EXPECT_EQ(state.MapConflictFound, c.conflict) << c.name;
    EXPECT_EQ(state.MapLimitExceeded, c.limit) << c.name;
  }
}

// Five registers give "10". The serial first stage refreshes subnet 1 only, even on the
// four-subnet DeviceType 2; the TCP sequence refreshes subnets 1 and 2; the second stage refreshes
// none.
TEST(Validation, ByteCountsAreRefreshed) {
  struct Case {
    Stage stage;
    int deviceType;
    std::vector<std::pair<int, const char*>> expected;  // subnet, ByteCount
  } cases[] = {
      {Stage::First, 1, {{1, "10"}, {2, "stale"}}},
      {Stage::First, 2, {{1, "10"}, {2, "stale"}}},
      {Stage::Tcp, 4, {{1, "10"}, {2, "10"}, {3, "stale"}}},
      {Stage::Second, 1, {{1, "stale"}}},
  };
  for (const Case& c : cases) {
    Configuration cfg = masterConfig(c.deviceType);
    // Subnets 1-3 each get one command whose ByteCount starts stale.
    for (int n = 1; n <= 3; ++n) addCommand(cfg, n, "3", "5").ByteCount = "stale";
    SessionState state;
    test::RecordingPrompter prompter;
    EXPECT_EQ(run(c.stage, cfg, state, prompter), Verdict::Go);
    for (auto [subnet, count] : c.expected) EXPECT_EQ(cfg.subnet(subnet).Commands[0].ByteCount, count) << subnet;
  }
}

}  // namespace
}  // namespace tarvex
