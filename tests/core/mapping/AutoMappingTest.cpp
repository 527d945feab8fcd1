/*
 * Tests the automatic memory mapping that assigns each Modbus command a MapAddress, ByteCount and
 * BitOffset. askAndRunAutomaticMapping is expected to put the kConfirmRemap question once through
 * a RecordingPrompter; runAutomaticMapping is called directly where no question is wanted. Each
 * worked example builds a Configuration with masterConfig and addCommand, starts from a session
 * state that still claims an earlier limit breach, and checks the outcome, the messages shown, the
 * session flags and the placement of chosen commands. Separate tests cover cancelling, Profibus
 * configuration data that is rejected, and empty configuration data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "MappingFixtures.h"
#include "RecordingPrompter.h"
#include "mapping/AutoMapping.h"
#include "mapping/MemoryMap.h"

namespace tarvex {
namespace {

using test::addCommand;
using test::masterConfig;

// MapAddress, ByteCount and BitOffset of one command after the mapping.
struct Placed {
  int subnet;
  int command;  // 1-based
  // Expected field texts exactly as stored; an empty string means the field must stay blank.
  const char* mapAddress;
  const char* byteCount;
  const char* bitOffset;
};

struct MappingCase {
  const char* name;
  // A factory rather than a value, so each case gets a fresh Configuration.
  std::function<Configuration()> build;
  std::vector<Placed> placed;
  std::vector<std::string> messages;
  MappingOutcome outcome;
};

// The 77 and 5 are a stale address and bit offset that the mapping must replace; 10 coils need 2
// bytes and 5 registers 10 bytes.
Configuration coilsAndRegisters(int deviceType, bool registersFirst) {
  Configuration cfg = masterConfig(deviceType);
  if (registersFirst) addCommand(cfg, 1, "3", "5", "77", "5");
  addCommand(cfg, 1, "1", "10", "77", "5");
  if (!registersFirst) addCommand(cfg, 1, "3", "5", "77", "5");
  return cfg;
}

TEST(AutoMapping, WorkedExamples) {
  // Addresses are hexadecimal: inputs start at 0, or at 2 for device type 0, and outputs at 4000.
  // Commands are grouped by function code, so in "grouped by function code" the coils still come
  // first at 0 even though the register command was added first.
  const MappingCase cases[] = {
      {"profibus coils then registers", [] { return coilsAndRegisters(1, false); },
       {{1, 1, "0", "2", "0"}, {1, 2, "2", "10", "0"}}, {}, MappingOutcome::Mapped},
      {"devicenet starts at 2", [] { return coilsAndRegisters(0, false); },
       {{1, 1, "2", "2", "0"}, {1, 2, "4", "10", "0"}}, {}, MappingOutcome::Mapped},
      {"grouped by function code", [] { return coilsAndRegisters(1, true); },
       {{1, 1, "2", "10", "0"}, {1, 2, "0", "2", "0"}}, {}, MappingOutcome::Mapped},
      {"count 8 and 9 of coils", [] {
         Configuration cfg = masterConfig(1);
         // 8 coils fill exactly one byte and 9 need two, so the second command starts at 1.
         addCommand(cfg, 1, "1", "8");
         addCommand(cfg, 1, "1", "9");
         return cfg;
       },
       {{1, 1, "0", "1", "0"}, {1, 2, "1", "2", "0"}}, {}, MappingOutcome::Mapped},
      {"outputs", [] {
         Configuration cfg = masterConfig(1);
         // Codes 5 and 16 are outputs: the single coil of code 5 takes one byte at 4000, and the
         // four registers of code 16 follow at 4001 with 8 bytes.
         addCommand(cfg, 1, "16", "4", "1", "3");
         addCommand(cfg, 1, "5", "1", "1", "3");
         return cfg;
       },
       {{1, 1, "4001", "8", "0"}, {1, 2, "4000", "1", "0"}}, {}, MappingOutcome::Mapped},
      {"status bytes first", [] {
         Configuration cfg = masterConfig(1);
         // With FeatureV300 and a three-byte command status, inputs begin at 3; two registers of
         // code 4 take 4 bytes.
         cfg.FeatureV300 = true;
         cfg.subnet(1).CommandStatus = "3字节";
         addCommand(cfg, 1, "4", "2");
         return cfg;
       },
       {{1, 1, "3", "4", "0"}}, {}, MappingOutcome::Mapped},
      {"unknown code untouched", [] {
         Configuration cfg = masterConfig(1);
         // Code 8 keeps its address 77, byte count 9 and offset 3 and uses no bytes, so the code-3
         // command still starts at 0.
         ModbusCommand& c = addCommand(cfg, 1, "8", "4", "77", "3");
         c.ByteCount = "9";
         addCommand(cfg, 1, "3", "1");
         return cfg;
       },
       {{1, 1, "77", "9", "3"}, {1, 2, "0", "2", "0"}}, {}, MappingOutcome::Mapped},
      {"ethernet ends at 512", [] {
         // 256 registers take exactly 512 bytes, ending at the limit without a message.
         Configuration cfg = masterConfig(4, true);
         addCommand(cfg, 1, "3", "256");
         return cfg;
       },
       {{1, 1, "0", "512", "0"}}, {}, MappingOutcome::Mapped},
      {"ethernet ends at 513", [] {
         Configuration cfg = masterConfig(4, true);
         // 4097 coils need 513 bytes, one over the limit; the message is shown but placement goes
         // on, and the code-2 command follows at 201 hex, which is 513.
         addCommand(cfg, 1, "1", "4097");
         addCommand(cfg, 1, "2", "16");
         return cfg;
       },
       {{1, 1, "0", "513", "0"}, {1, 2, "201", "2", "0"}}, {kMapBeyondLimit}, MappingOutcome::LimitReported},
      {"profibus 32 input bytes exceeded", [] {
         Configuration cfg = masterConfig(1);
         // InputBytes sets the input limit to 32, and 17 registers take 34 bytes.
         cfg.Fieldbus.InputBytes = "32";
         addCommand(cfg, 1, "3", "17");
         return cfg;
       },
       {{1, 1, "0", "34", "0"}}, {kMapBeyondLimit}, MappingOutcome::LimitReported},
      {"output limit", [] {
         Configuration cfg = masterConfig(1);
         // OutputBytes limits outputs to 8 bytes, and 5 registers take 10.
         cfg.Fieldbus.OutputBytes = "8";
         addCommand(cfg, 1, "16", "5");
         return cfg;
       },
       {{1, 1, "4000", "10", "0"}}, {kMapBeyondLimit}, MappingOutcome::LimitReported},
      {"shared 224-byte area", [] {
         Configuration cfg = masterConfig(1);
         // Inputs and outputs share the 224 bytes named in the case: 200 plus 30 is 230, so the
         // limit is reported.
         cfg.FeatureV243 = true;
         addCommand(cfg, 1, "3", "100");
         addCommand(cfg, 1, "16", "15");
         return cfg;
       },
       {{1, 1, "0", "200", "0"}, {1, 2, "4000", "30", "0"}}, {kMapBeyondLimit}, MappingOutcome::LimitReported},
      {"subnet 2 continues subnet 1", [] {
         Configuration cfg = masterConfig(4);
         // Subnet 2 continues after subnet 1: its output starts at 4002, after the 2 bytes of the
         // code-6 write, and its input at A hex, after subnet 1's 10 input bytes.
         addCommand(cfg, 1, "3", "5");
         addCommand(cfg, 1, "6", "1");
         addCommand(cfg, 2, "16", "1", "0", "4");
         addCommand(cfg, 2, "4", "2", "0", "4");
         return cfg;
       },
       {{1, 1, "0", "10", "0"}, {1, 2, "4000", "2", "0"}, {2, 1, "4002", "2", "0"}, {2, 2, "A", "4", "0"}},
       {}, MappingOutcome::Mapped},
      {"subnet 2 without subnet-1 inputs", [] {
         Configuration cfg = masterConfig(4);
         // With no subnet-1 inputs, subnet 2 starts at 0, and its 3 coils take 1 byte.
         addCommand(cfg, 2, "1", "3", "5", "4");
         return cfg;
       },
       {{2, 1, "0", "1", "0"}}, {}, MappingOutcome::Mapped},
      {"subnet 2 beyond 512", [] {
         Configuration cfg = masterConfig(4);
         // 200 registers fill 400 bytes, so subnet 2 starts at 190 hex; its 114 bytes end at 514,
         // past 512.
         addCommand(cfg, 1, "3", "200");
         addCommand(cfg, 2, "3", "57");
         return cfg;
       },
       {{1, 1, "0", "400", "0"}, {2, 1, "190", "114", "0"}}, {kMapBeyondLimit}, MappingOutcome::LimitReported},
      {"subnet 2 of a single-subnet gateway untouched", [] {
         Configuration cfg = masterConfig(4, true);
         // On a single-subnet gateway the subnet-2 command keeps address 7 and offset 4, and its
         // byte count stays empty.
         addCommand(cfg, 2, "3", "2", "7", "4");
         return cfg;
       },
       {{2, 1, "7", "", "4"}}, {}, MappingOutcome::Mapped},
  };
  for (const auto& c : cases) {
    Configuration cfg = c.build();
    SessionState state;
    state.MapLimitExceeded = true;  // a verdict from an earlier run
    test::RecordingPrompter prompter;
    // Each example asks the one question, marks the configuration changed, and rewrites
    // MapLimitExceeded from this run alone, so the stale true clears when the limit holds.
    EXPECT_EQ(askAndRunAutomaticMapping(cfg, state, prompter), c.outcome) << c.name;
    EXPECT_EQ(prompter.questions, std::vector<std::string>{kConfirmRemap}) << c.name;
    EXPECT_EQ(prompter.messages, c.messages) << c.name;
    EXPECT_EQ(state.MapLimitExceeded, c.outcome == MappingOutcome::LimitReported) << c.name;
    EXPECT_TRUE(state.ConfigChanged) << c.name;
    for (const Placed& p : c.placed) {
      const ModbusCommand& cmd = cfg.subnet(p.subnet).Commands[static_cast<size_t>(p.command - 1)];
      EXPECT_EQ(cmd.MapAddress, p.mapAddress) << c.name << " command " << p.subnet << "/" << p.command;
      EXPECT_EQ(cmd.ByteCount, p.byteCount) << c.name << " command " << p.subnet << "/" << p.command;
      EXPECT_EQ(cmd.BitOffset, p.bitOffset) << c.name << " command " << p.subnet << "/" << p.command;
    }
  }
}

TEST(AutoMapping, CancelChangesNothing) {
  Configuration cfg = coilsAndRegisters(1, false);
  const Configuration before = cfg;
  SessionState state;
  state.MapLimitExceeded = true;
  // The false argument makes the prompter answer no to the confirmation.
  test::RecordingPrompter prompter(false);
  EXPECT_EQ(askAndRunAutomaticMapping(cfg, state, prompter), MappingOutcome::Cancelled);
  // Cancelling leaves the configuration equal to before, keeps the earlier limit verdict and
  // raises no change flag.
  EXPECT_EQ(cfg, before);
  EXPECT_TRUE(state.MapLimitExceeded);
  EXPECT_FALSE(state.ConfigChanged);
}

TEST(AutoMapping, InvalidProfibusDataKeepsEveryCommand) {
  // Each text is rejected as configuration data under ByConfigData; the mapping stops before
  // writing any command, shows only kProfibusDataInvalid, and leaves MapLimitExceeded true.
  for (const char* data : {"0F", "D1 E1 00 00 00 00 00 00 00", "7F 7F 7F 7F"}) {
    Configuration cfg = masterConfig(1);
    cfg.FeatureV233A = true;
    cfg.Fieldbus.LengthByteOrConfigMode = words::ByConfigData;
    cfg.Fieldbus.TransactionOrConfigData = data;
    // The byte counts set here are values a mapping would overwrite, so equality with before shows
    // nothing was written.
    addCommand(cfg, 1, "3", "5", "a8", "0").ByteCount = "10";
    addCommand(cfg, 1, "16", "2", "4010", "0").ByteCount = "";
    const Configuration before = cfg;
    SessionState state;
    test::RecordingPrompter prompter;
    // Called directly, so no confirmation question is expected, only the message.
    EXPECT_EQ(runAutomaticMapping(cfg, state, prompter), MappingOutcome::InvalidProfibusData) << data;
    EXPECT_EQ(cfg, before) << data;
    EXPECT_EQ(prompter.messages, std::vector<std::string>{kProfibusDataInvalid}) << data;
    EXPECT_TRUE(state.MapLimitExceeded) << data;
    EXPECT_FALSE(state.ConfigChanged) << data;
  }
}

TEST(AutoMapping, EmptyProfibusDataMeansNoBytes) {
  Configuration cfg = masterConfig(1);
  cfg.FeatureV246 = true;
  cfg.Fieldbus.LengthByteOrConfigMode = words::ByConfigData;
  // Empty configuration data declares no input bytes, so even a single register is over the limit;
  // the command is still placed at 0.
  cfg.Fieldbus.TransactionOrConfigData = "";
  addCommand(cfg, 1, "3", "1");
  SessionState state;
  test::RecordingPrompter prompter;
  EXPECT_EQ(runAutomaticMapping(cfg, state, prompter), MappingOutcome::LimitReported);
  EXPECT_EQ(prompter.messages, std::vector<std::string>{kMapBeyondLimit});
  EXPECT_EQ(cfg.subnet(1).Commands[0].MapAddress, "0");
}

}  // namespace
}  // namespace tarvex
