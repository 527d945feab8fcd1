/*
 * Holds the table of Modbus function codes the tool offers and turns a command's data count into
 * the bytes it takes in the memory image. It also finds table entries by number or by the decimal
 * text a command's FunctionCode field holds. Both lookups scan the table in order and return a
 * pointer into it, so the pointer stays valid for the whole run.
 */
#include "FunctionCodes.h"

#include <cstdio>

namespace tarvex {

const std::array<FunctionCode, 14> kFunctionCodes{{
    {1, "读线圈状态", Direction::Input, DataUnit::Bits, false},
    {2, "读输入状态", Direction::Input, DataUnit::Bits, false},
    {3, "读保持寄存器", Direction::Input, DataUnit::Registers, false},
    {4, "读输入寄存器", Direction::Input, DataUnit::Registers, false},
    {5, "写单个线圈", Direction::Output, DataUnit::Bits, true},
    {6, "预置单个寄存器", Direction::Output, DataUnit::Registers, true},
    {7, "读不正常状态", Direction::None, DataUnit::Registers, false},
    {8, "诊断", Direction::None, DataUnit::Registers, false},
    {11, "通讯事件控制", Direction::None, DataUnit::Registers, false},
    {12, "通讯事件记录", Direction::None, DataUnit::Registers, false},
    {13, "程序控制器", Direction::None, DataUnit::Registers, false},
    {14, "查询控制器", Direction::None, DataUnit::Registers, false},
    {15, "写多个线圈", Direction::Output, DataUnit::Bits, false},
    {16, "预置多个寄存器", Direction::Output, DataUnit::Registers, false},
}};

// Bit units round up to whole bytes: 10 coils give 10/8 = 1 plus 1 for the remainder, so 2 bytes.
// Registers take 2 bytes each, so 3 give 6. The single codes 5 and 6 always take 1 and 2 bytes
// whatever dataCount is.
long long FunctionCode::byteLength(long long dataCount) const {
  if (unit == DataUnit::Bits) return single ? 1 : dataCount / 8 + (dataCount % 8 != 0 ? 1 : 0);
  return single ? 2 : 2 * dataCount;
}

// The 8-byte buffer holds the zero-padded code, a space and the terminator, so code 3 gives "03 "
// and the name follows it.
std::string FunctionCode::choiceText() const {
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%02d ", code);
  return prefix + std::string(name);
}

// Codes 9 and 10, and any code outside 1..16, give nullptr.
const FunctionCode* findFunctionCode(int code) {
  for (const FunctionCode& f : kFunctionCodes)
    if (f.code == code) return &f;
  return nullptr;
}

// Only Input or Output entries match, and the text is compared with std::to_string of the code, so
// "01" or " 3" match nothing.
const FunctionCode* findPolledFunctionCode(std::string_view text) {
  for (const FunctionCode& f : kFunctionCodes)
    if (f.polled() && text == std::to_string(f.code)) return &f;
  return nullptr;
}

}  // namespace tarvex
