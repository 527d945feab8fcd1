/*
 * Exercises ConflictMap, which takes a Configuration and a SessionState and paints two byte grids
 * with one MapColour per byte and per bit: input addresses counted from 0 and output addresses
 * from 0x4000. Each test builds a configuration through masterConfig and addCommand and constructs
 * the map once. After that it only reads the map, or flips entries with setTicked, after which the
 * colours read back are recounted. Construction resets SessionState::MapConflictFound and sets it
 * when any byte ends in conflict; toggling can set it but never clears it. The view helpers lines,
 * entries, coveredCells and conflictAddresses are checked against the same counting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "MappingFixtures.h"
#include "mapping/ConflictMap.h"

namespace tarvex {
namespace {

using test::addCommand;
using test::masterConfig;
using C = MapColour;

// Expected colours of some input-grid and output-grid bytes; every other byte
// must be unused.
struct ColourCase {
  const char* name;
  // Builds a fresh configuration on each call, so no case sees another's changes.
  std::function<Configuration()> build;
  // Byte index inside the grid; for the output grid index 0 stands for map address 0x4000, as the
  // outputs case shows.
  std::map<int, MapColour> input;
  std::map<int, MapColour> output;
  // Value MapConflictFound must hold once the map has been built.
  bool conflict;
};

// Walks indices 0 to kInputBytes-1 on both grids, so the output grid is taken to be the same size.
// Any index missing from the expected map must read Unused, which catches stray colouring
// anywhere.
void expectColours(const ConflictMap& map, const std::map<int, MapColour>& input,
                   const std::map<int, MapColour>& output, const char* name) {
  for (int a = 0; a < ConflictMap::kInputBytes; ++a) {
    auto in = input.find(a);
    EXPECT_EQ(map.inputColour(a), in == input.end() ? C::Unused : in->second) << name << " input " << a;
    auto out = output.find(a);
    EXPECT_EQ(map.outputColour(a), out == output.end() ? C::Unused : out->second) << name << " output " << a;
  }
}

TEST(ConflictMap, ColoursOfBothMaps) {
  const ColourCase cases[] = {
      {"empty configuration", [] { return masterConfig(1); }, {}, {}, false},
      {"two reads at 0", [] {
         Configuration cfg = masterConfig(1);
         // Two two-register reads at 0 each cover bytes 0-3, so every one of those bytes has two
         // readers and turns Conflict.
         addCommand(cfg, 1, "3", "2", "0");
         addCommand(cfg, 1, "4", "2", "0");
         return cfg;
       }, {{0, C::Conflict}, {1, C::Conflict}, {2, C::Conflict}, {3, C::Conflict}}, {}, true},
      {"coils sharing a byte without overlap", [] {
         Configuration cfg = masterConfig(1);
         // Overlap is judged per bit: the three coils start at bit 6 of byte 0 (bits 6 and 7, then
         // bit 0 of byte 1), and the seven inputs start at bit 1 of byte 1, so no bit is shared
         // and both bytes stay Input.
         addCommand(cfg, 1, "1", "3", "0", "6");
         addCommand(cfg, 1, "2", "7", "1", "1");
         return cfg;
       }, {{0, C::Input}, {1, C::Input}}, {}, false},
      {"write 16 at 10 is local exchange", [] {
         Configuration cfg = masterConfig(1);
         // A write whose map address lies in the input grid, here one register at 0x10 covering
         // 0x10 and 0x11, is coloured LocalExchange instead of Output.
         addCommand(cfg, 1, "16", "1", "10");
         return cfg;
       }, {{0x10, C::LocalExchange}, {0x11, C::LocalExchange}}, {}, false},
      {"read and local write on the same bits", [] {
         Configuration cfg = masterConfig(1);
         // A read and a write on the same bytes, even from different subnets, count as a local
         // exchange rather than a conflict.
         addCommand(cfg, 1, "3", "1", "20");
         addCommand(cfg, 2, "6", "1", "20");
         return cfg;
       }, {{0x20, C::LocalExchange}, {0x21, C::LocalExchange}}, {}, false},
      {"two local writes", [] {
         Configuration cfg = masterConfig(1);
         // The single coil at bit 3 of 0x20 and the four coils from bit 0 share bit 3, and two
         // writers on one bit are a conflict.
         addCommand(cfg, 1, "5", "1", "20", "3");
         addCommand(cfg, 3, "15", "4", "20", "0");
         return cfg;
       }, {{0x20, C::Conflict}}, {}, true},
      {"outputs", [] {
         Configuration cfg = masterConfig(1);
         // The register write at 4000 covers output bytes 0-1 and the single-register write at
         // 4001 covers 1-2, so byte 1 conflicts; nine coils from bit 7 of 0x10 reach bit 7 of
         // 0x11.
         addCommand(cfg, 1, "16", "1", "4000");
         addCommand(cfg, 4, "6", "1", "4001");
         addCommand(cfg, 4, "15", "9", "4010", "7");
         return cfg;
       }, {}, {{0, C::Output}, {1, C::Conflict}, {2, C::Output}, {0x10, C::Output}, {0x11, C::Output}}, true},
      {"three status bytes", [] {
         Configuration cfg = masterConfig(1);
         // With FeatureV300 the subnet's command-status text reserves that many bytes at the start
         // of the input grid.
         cfg.FeatureV300 = true;
         cfg.subnet(1).CommandStatus = "3字节";
         return cfg;
       }, {{0, C::Input}, {1, C::Input}, {2, C::Input}}, {}, false},
      {"read over the status bytes", [] {
         Configuration cfg = masterConfig(1);
         cfg.FeatureV300 = true;
         cfg.subnet(1).CommandStatus = "3字节";
         // The one-register read covers bytes 0-1 and collides with the status bytes there, while
         // status byte 2 stays Input.
         addCommand(cfg, 1, "3", "1", "0");
         return cfg;
       }, {{0, C::Conflict}, {1, C::Conflict}, {2, C::Input}}, {}, true},
      {"low byte mapping", [] {
         Configuration cfg = masterConfig(1);
         // Low-byte mapping keeps one byte per register, so two registers cover only bytes 0 and
         // 1.
         addCommand(cfg, 1, "3", "2", "0").WordMapping = words::WordLowByte;
         return cfg;
       }, {{0, C::Input}, {1, C::Input}}, {}, false},
      {"high byte only on word-mapping models", [] {
         Configuration cfg = masterConfig(1);
         // On DeviceType 1 the high-byte setting does not shorten the mapping, and two registers
         // still take four bytes; compare the next case.
         addCommand(cfg, 1, "3", "2", "0").WordMapping = words::WordHighByte;
         return cfg;
       }, {{0, C::Input}, {1, C::Input}, {2, C::Input}, {3, C::Input}}, {}, false},
      {"high byte on DeviceType 3", [] {
         Configuration cfg = masterConfig(3);
         addCommand(cfg, 1, "3", "2", "0").WordMapping = words::WordHighByte;
         return cfg;
       }, {{0, C::Input}, {1, C::Input}}, {}, false},
      {"unknown function code adds nothing", [] {
         Configuration cfg = masterConfig(1);
         // Function codes outside the known set, including a negative one, cover no bytes.
         addCommand(cfg, 1, "8", "2", "0");
         addCommand(cfg, 1, "20", "2", "0");
         addCommand(cfg, 1, "-3", "2", "0");
         return cfg;
       }, {}, {}, false},
      {"bytes beyond the tables are not counted", [] {
         Configuration cfg = masterConfig(1);
         // A hundred coils from bit 4 of 0x3FFF would run past the input grid; only 0x3FFF is
         // coloured, and nothing spills into the output grid.
         addCommand(cfg, 1, "1", "100", "3fff", "4");
         // Address 7FFF is output byte 0x3FFF, the last one; the rest of the twenty bytes fall off
         // the end.
         addCommand(cfg, 1, "16", "10", "7fff");
         // A huge address text, or an address of 8000 that lies past the output grid, colours
         // nothing and raises no conflict.
         addCommand(cfg, 1, "3", "99999999999", "FFFFFFFFFFFFFFFFFFFF");
         addCommand(cfg, 1, "15", "99999999999", "8000");
         return cfg;
       }, {{0x3FFF, C::Input}}, {{0x3FFF, C::Output}}, false},
      {"negative texts", [] {
         Configuration cfg = masterConfig(1);
         addCommand(cfg, 1, "1", "-5", "0");
         addCommand(cfg, 1, "3", "2", "-1");  // bytes -1..2: only 0 to 2 exist
         addCommand(cfg, 1, "2", "4", "10", "-2");  // bits 6, 7 of byte F and 0, 1 of byte 10
         // A bit offset too large to use leaves this single-coil write uncoloured.
         addCommand(cfg, 1, "5", "1", "20", "99999999999");
         return cfg;
       }, {{0, C::Input}, {1, C::Input}, {2, C::Input}, {0xF, C::Input}, {0x10, C::Input}}, {}, false},
  };
  for (const auto& c : cases) {
    Configuration cfg = c.build();
    SessionState state;
    state.MapConflictFound = true;  // cleared on opening
    // Counting and colouring happen in the constructor, so colours can be read straight away.
    ConflictMap map(cfg, state);
    expectColours(map, c.input, c.output, c.name);
    EXPECT_EQ(state.MapConflictFound, c.conflict) << c.name;
  }
}

// Commands 3/2/0 and 3/1/2 share bytes 2 and 3. The register writes at 4100 and 4101 share output
// byte 0x101, which is reported as map address 0x4101 after the input addresses.
TEST(ConflictMap, ConflictAddresses) {
  Configuration cfg = masterConfig(1);
  addCommand(cfg, 1, "3", "2", "0");
  addCommand(cfg, 1, "3", "1", "2");
  addCommand(cfg, 1, "16", "1", "4100");
  addCommand(cfg, 2, "16", "1", "4101");
  SessionState state;
  ConflictMap map(cfg, state);
  EXPECT_EQ(map.conflictAddresses(), (std::vector<int>{2, 3, 0x4101}));
}

// Each command becomes one entry, in command order, after the status entry when status bytes
// exist. lines() holds the indices of the entries shown as list lines, which skips the unknown
// code 8, and every shown line starts ticked.
TEST(ConflictMap, CommandListLinesAndTicks) {
  Configuration cfg = masterConfig(1);
  cfg.FeatureV300 = true;
  cfg.subnet(1).CommandStatus = "2字节";
  addCommand(cfg, 1, "3", "1");
  addCommand(cfg, 1, "8", "1");
  addCommand(cfg, 2, "15", "1");
  addCommand(cfg, 4, "06", "1");  // read with atoi: 6
  SessionState state;
  ConflictMap map(cfg, state);
  std::vector<std::string> texts;
  for (int i : map.lines()) {
    texts.push_back(map.entries()[static_cast<size_t>(i)].lineText);
    EXPECT_TRUE(map.ticked(i));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Modbus命令状态", "读保持寄存器", "写多个线圈", "预置单个寄存器"}));
  // entries keeps the code-8 entry too, so five entries stand behind four lines.
  EXPECT_EQ(map.entries().size(), 5u);
  // value holds the function code read as a number.
  EXPECT_EQ(map.entries()[2].value, 8);
  EXPECT_EQ(map.entries()[3].subnet, 2);
}

// The status entry needs FeatureV300 and a status text giving a positive byte count; without them
// there is neither an entry nor a coloured byte.
TEST(ConflictMap, StatusEntryNeedsFeatureAndCount) {
  const std::pair<bool, const char*> cases[] = {{false, "3字节"}, {true, "关闭"}, {true, "-2字节"}};
  for (auto [v300, status] : cases) {
    Configuration cfg = masterConfig(1);
    cfg.FeatureV300 = v300;
    cfg.subnet(1).CommandStatus = status;
    SessionState state;
    ConflictMap map(cfg, state);
    EXPECT_TRUE(map.entries().empty()) << status;
    EXPECT_EQ(map.inputColour(0), C::Unused) << status;
  }
}

// Bytes 0-3 are read twice and bytes 2-3 are also written, so byte 2 starts in conflict.
TEST(ConflictMap, TogglingRepaintsWhatTheEntryCovers) {
  Configuration cfg = masterConfig(1);
  addCommand(cfg, 1, "3", "2", "0");
  addCommand(cfg, 1, "3", "2", "0");
  addCommand(cfg, 1, "16", "1", "2");
  SessionState state;
  ConflictMap map(cfg, state);
  ASSERT_TRUE(state.MapConflictFound);
  EXPECT_EQ(map.inputColour(2), C::Conflict);

  // Dropping the second read leaves one reader per byte; where the write remains, the colour
  // becomes LocalExchange.
  map.setTicked(1, false);
  EXPECT_FALSE(map.ticked(1));
  expectColours(map, {{0, C::Input}, {1, C::Input}, {2, C::LocalExchange}, {3, C::LocalExchange}}, {}, "unticked");
  EXPECT_TRUE(state.MapConflictFound);  // never cleared by toggling
  // inputUsage(0, 0) counts the ticked users of bit 0 of byte 0.
  EXPECT_EQ(map.inputUsage(0, 0), 1);

  map.setTicked(2, false);
  expectColours(map, {{0, C::Input}, {1, C::Input}, {2, C::Input}, {3, C::Input}}, {}, "write unticked");
  map.setTicked(0, false);
  // Once every entry is unticked, all bytes read Unused and no conflict address remains.
  expectColours(map, {}, {}, "all unticked");
  EXPECT_TRUE(map.conflictAddresses().empty());

  // Clearing the flag by hand shows that ticking back into a conflict sets it again.
  state.MapConflictFound = false;
  map.setTicked(0, true);
  map.setTicked(1, true);
  map.setTicked(1, true);  // ticking twice counts once
  EXPECT_EQ(map.inputUsage(0, 0), 2);
  EXPECT_EQ(map.inputColour(3), C::Conflict);
  EXPECT_TRUE(state.MapConflictFound);

  // Indices outside the entry list are ignored.
  map.setTicked(99, false);  // no such entry
  map.setTicked(-1, false);
  EXPECT_EQ(map.inputUsage(0, 0), 2);
}

// coveredCells gives per-grid spans whose last value is one past the final byte. Three coils from
// bit 6 of byte 7 touch bytes 7 and 8, giving 7 to 9; eight bytes written from 0x3FFE take
// 0x3FFE-0x3FFF in the input grid and 0-5 in the output grid.
TEST(ConflictMap, CoveredCells) {
  Configuration cfg = masterConfig(1);
  addCommand(cfg, 1, "1", "3", "7", "6");
  addCommand(cfg, 1, "16", "4", "3ffe");  // spans the end of the input grid into 0x4000
  addCommand(cfg, 1, "8", "4", "0");
  SessionState state;
  ConflictMap map(cfg, state);
  auto spans = [&](int entry) {
    std::vector<std::tuple<bool, int, int>> out;
    for (auto s : map.coveredCells(entry)) out.emplace_back(s.output, s.first, s.last);
    return out;
  };
  EXPECT_EQ(spans(0), (std::vector<std::tuple<bool, int, int>>{{false, 7, 9}}));
  EXPECT_EQ(spans(1), (std::vector<std::tuple<bool, int, int>>{{false, 0x3FFE, 0x4000}, {true, 0, 6}}));
  // An entry with an unknown code covers nothing.
  EXPECT_TRUE(spans(2).empty());
}

// Input bit 2 is read by both the coil and the discrete-input command, and bit 5 is a coil write
// into the input grid. Output bit 1 is written by both the multiple-coil and the single-coil
// command.
TEST(ConflictMap, BitView) {
  Configuration cfg = masterConfig(1);
  addCommand(cfg, 1, "1", "3", "0", "0");
  addCommand(cfg, 1, "2", "2", "0", "2");
  addCommand(cfg, 1, "5", "1", "0", "5");
  addCommand(cfg, 1, "15", "2", "4000", "0");
  addCommand(cfg, 1, "5", "1", "4000", "1");
  SessionState state;
  ConflictMap map(cfg, state);
  const MapColour input[8] = {C::Input, C::Input, C::Conflict, C::Input, C::Unused, C::LocalExchange, C::Unused, C::Unused};
  const MapColour output[8] = {C::Output, C::Conflict, C::Unused, C::Unused, C::Unused, C::Unused, C::Unused, C::Unused};
  for (int bit = 0; bit < 8; ++bit) {
    EXPECT_EQ(map.inputBitColour(0, bit), input[bit]) << bit;
    EXPECT_EQ(map.outputBitColour(0, bit), output[bit]) << bit;
  }
  // Byte or bit indices outside the grids read Unused.
  EXPECT_EQ(map.inputBitColour(-1, 0), C::Unused);
  EXPECT_EQ(map.outputBitColour(0x4000, 0), C::Unused);
  EXPECT_EQ(map.inputBitColour(0, 8), C::Unused);
}

// Fixed RGB triples and legend words that go with each colour.
TEST(ConflictMap, ColoursAndWords) {
  EXPECT_EQ(rgbOf(C::Input), (Rgb{0, 255, 0}));
  EXPECT_EQ(rgbOf(C::Output), (Rgb{0, 0, 255}));
  EXPECT_EQ(rgbOf(C::Conflict), (Rgb{255, 0, 0}));
  EXPECT_EQ(rgbOf(C::LocalExchange), (Rgb{255, 255, 0}));
  EXPECT_STREQ(swatchWord(C::LocalExchange), "本地数据交换");
  EXPECT_STREQ(swatchWord(C::Conflict), "冲突");
}

}  // namespace
}  // namespace tarvex
