/*
 * Tests the text helpers of the conflict grid view: row headers, the mapping from grid cells to
 * byte addresses, and the one-line description of a byte built from a ConflictMap.
 */
#include <gtest/gtest.h>

#include "MappingFixtures.h"
#include "mapping/ConflictViewTexts.h"

namespace tarvex {
namespace {

using test::addCommand;
using test::masterConfig;

// Each row holds 16 bytes, so row r is headed by r*16 in four hex digits, plus 0x4000 in the
// output area; output row 0xAB reads 4AB0.
TEST(ConflictViewTexts, RowHeadersRunOverBothAreas) {
  struct Case { bool output; int row; const char* text; };
  for (const Case& c : {Case{false, 0, "0000"}, Case{false, 1, "0010"}, Case{false, 1023, "3FF0"},
                        Case{true, 0, "4000"}, Case{true, 0xAB, "4AB0"}, Case{true, 1023, "7FF0"}})
    EXPECT_EQ(conflict::rowHeader(c.output, c.row), c.text) << c.row;
}

// Column 0 is the header, and columns 1 to 16 give row*16 + column - 1 (row 2, column 16 is 0x2F);
// rows from 1024 up and column 17 give -1.
TEST(ConflictViewTexts, CellsMapToBytes) {
  EXPECT_EQ(conflict::byteAt(0, 0), -1);
  EXPECT_EQ(conflict::byteAt(0, 1), 0);
  EXPECT_EQ(conflict::byteAt(2, 16), 0x2F);
  EXPECT_EQ(conflict::byteAt(1023, 16), 0x3FFF);
  EXPECT_EQ(conflict::byteAt(1024, 1), -1);
  EXPECT_EQ(conflict::byteAt(0, 17), -1);
}

// Two status bytes, a two-register read at 0 and a register write at 1 put three users on byte 1.
// Users are listed in entry order and named by subnet and command number.
TEST(ConflictViewTexts, ByteDescriptionNamesUseAndTickedUsers) {
  Configuration cfg = masterConfig(1);
  cfg.FeatureV300 = true;
  cfg.subnet(1).CommandStatus = "2字节";
  addCommand(cfg, 1, "3", "2", "0");
  addCommand(cfg, 1, "16", "1", "4001");
  addCommand(cfg, 1, "6", "1", "1");
  SessionState state;
  ConflictMap map(cfg, state);
  struct Case { bool output; int a; const char* text; };
  const Case cases[] = {
      {false, 0, "输入区域 0000H：冲突；使用者：Modbus命令状态、子网1 命令1 读保持寄存器"},
      {false, 1, "输入区域 0001H：冲突；使用者：Modbus命令状态、子网1 命令1 读保持寄存器、子网1 命令3 预置单个寄存器"},
      {false, 3, "输入区域 0003H：输入；使用者：子网1 命令1 读保持寄存器"},
      {false, 4, "输入区域 0004H：未使用"},
      {true, 1, "输出区域 4001H：输出；使用者：子网1 命令2 预置多个寄存器"},
      {true, 0, "输出区域 4000H：未使用"},
  };
  for (const Case& c : cases) EXPECT_EQ(conflict::describeByte(map, c.output, c.a), c.text) << c.a;

  // A left-out entry is no longer named, and the colour word follows.
  map.setTicked(map.lines()[0], false);
  map.setTicked(map.lines()[3], false);
  EXPECT_EQ(conflict::describeByte(map, false, 0), "输入区域 0000H：输入；使用者：子网1 命令1 读保持寄存器");
}

}  // namespace
}  // namespace tarvex
