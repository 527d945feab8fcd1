// User-typed texts in every field the memory map reads: the checks, the
// conflict view and the automatic mapping give their defined results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MappingFixtures.h"
#include "RecordingPrompter.h"
#include "mapping/AutoMapping.h"
#include "mapping/ConflictMap.h"
#include "mapping/Validation.h"

namespace tarvex {
namespace {

// Selects which value receives the typed text: a field of the one test command, or the fieldbus
// input size.
enum class Field { DataCount, MapAddress, BitOffset, FunctionCode, InputBytes };

struct BadInputCase {
  Field field;
  const char* text;
  std::string firstStage;  // the one message of the serial first stage; empty: Go
  int usedInputBytes;      // input-grid bytes in use in the conflict view
  const char* mapAddress;  // after the automatic mapping
  const char* byteCount;
};

// The incomplete-download message and a blank line come before each per-field complaint.
const std::string kIncomplete = std::string(kDownloadIncomplete) + "\n\n";
// Compared exactly against the single message the first stage shows.
const std::string kRange = "节点-5 中输入命令的映射地址超出范围!";

TEST(BadInput, TypedTextsInEveryField) {
  // The base command is code 3 with 2 registers at 0, so untouched fields give 4 input bytes. As
  // the DataCount rows show, " 7" reads as 7 registers and 14 bytes, "1e3" as 1 register and 2
  // bytes, and "-5" maps to a byte count of -10. A "-1" in DataCount, MapAddress or BitOffset
  // draws the incomplete message, not the range message.
  const BadInputCase cases[] = {
      {Field::DataCount, "abc", "", 0, "0", "0"},
      {Field::DataCount, "-5", "", 0, "0", "-10"},
      {Field::DataCount, "99999999999", kRange, ConflictMap::kInputBytes, "0", "4294967294"},
      {Field::DataCount, "", "", 0, "0", "0"},
      {Field::DataCount, "-1", kIncomplete + "子网1下节点-5数据个数未填", 0, "0", "-2"},
      {Field::DataCount, " 7", "", 14, "0", "14"},
      {Field::DataCount, "1e3", "", 2, "0", "2"},
      {Field::MapAddress, "abc", kRange, 4, "0", "4"},
      {Field::MapAddress, "-5", "", 0, "0", "4"},
      {Field::MapAddress, "99999999999", kRange, 0, "0", "4"},
      {Field::MapAddress, "", "", 4, "0", "4"},
      {Field::MapAddress, "-1", kIncomplete + "子网1下节点-5映射起始地址未填", 3, "0", "4"},
      {Field::MapAddress, "3FFF", "", 1, "0", "4"},
      {Field::MapAddress, "zz", "", 4, "0", "4"},
      {Field::BitOffset, "abc", "", 4, "0", "4"},
      {Field::BitOffset, "-1", kIncomplete + "子网1下节点-5映射位偏移量未填", 4, "0", "4"},
      {Field::BitOffset, "99999999999", "", 4, "0", "4"},
      {Field::FunctionCode, "abc", "", 0, "7", ""},
      {Field::FunctionCode, "-1", "", 0, "7", ""},
      {Field::FunctionCode, "", "", 0, "7", ""},
      {Field::FunctionCode, "03", "", 4, "7", ""},  // no direction, but a list line by its integer value
      {Field::FunctionCode, "99999999999", "", 0, "7", ""},
      {Field::InputBytes, "abc", kRange, 4, "0", "4"},
      {Field::InputBytes, "-1", kRange, 4, "0", "4"},
      {Field::InputBytes, "", kRange, 4, "0", "4"},
      {Field::InputBytes, "99999999999", "", 4, "0", "4"},
  };
  for (const auto& c : cases) {
    Configuration cfg = test::masterConfig(1);
    ModbusCommand& cmd = test::addCommand(cfg, 1, "3", "2", "0", "0");
    switch (c.field) {
      case Field::DataCount: cmd.DataCount = c.text; break;
      case Field::MapAddress: cmd.MapAddress = c.text; break;
      case Field::BitOffset: cmd.BitOffset = c.text; break;
      // Address 7 marks a command the mapping leaves alone: every FunctionCode row expects it kept
      // with an empty byte count.
      case Field::FunctionCode: cmd.FunctionCode = c.text; cmd.MapAddress = "7"; break;
      case Field::InputBytes: cfg.Fieldbus.InputBytes = c.text; break;
    }
    // Field number and typed text identify the failing row in the output.
    const std::string name = std::to_string(static_cast<int>(c.field)) + " '" + c.text + "'";

    {
      // Each stage gets its own copy and a fresh state, so changes made by one stage cannot feed
      // the next.
      Configuration copy = cfg;
      SessionState state;
      test::RecordingPrompter prompter;
      const Verdict v = SerialFirstStage(copy, state, prompter);
      // Go must come with no prompt at all; Stop with exactly the one expected message.
      EXPECT_EQ(v, c.firstStage.empty() ? Verdict::Go : Verdict::Stop) << name;
      EXPECT_EQ(prompter.all, c.firstStage.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.firstStage})
          << name;
    }
    {
      SessionState state;
      ConflictMap map(cfg, state);
      int used = 0;
      // Counts input-grid bytes whose colour is anything but Unused.
      for (int a = 0; a < ConflictMap::kInputBytes; ++a) used += map.inputColour(a) != MapColour::Unused;
      EXPECT_EQ(used, c.usedInputBytes) << name;
    }
    {
      Configuration copy = cfg;
      SessionState state;
      test::RecordingPrompter prompter;
      // The outcome is not checked here; only the first command's address and byte count are
      // compared.
      runAutomaticMapping(copy, state, prompter);
      EXPECT_EQ(copy.subnet(1).Commands[0].MapAddress, c.mapAddress) << name;
      EXPECT_EQ(copy.subnet(1).Commands[0].ByteCount, c.byteCount) << name;
    }
  }
}

}  // namespace
}  // namespace tarvex
