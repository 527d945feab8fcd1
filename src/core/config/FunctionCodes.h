#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvex {

// Which memory area a command's data goes to: read commands fill the input
// area, write commands take theirs from the output area.
enum class Direction { None, Input, Output };

// What a command's data count counts.
enum class DataUnit { Bits, Registers };

// One Modbus function code as the tool knows it.
struct FunctionCode {
  int code;           // 1 … 16
  const char* name;   // "读线圈状态" …
  Direction direction;  // None: the gateway does not poll it
  DataUnit unit;
  bool single;        // one coil or register whatever DataCount says (5, 6)

  bool polled() const { return direction != Direction::None; }
  // Byte length in the memory image for a data count.
  long long byteLength(long long dataCount) const;
  // The "选择命令" list entry: "01 读线圈状态".
  std::string choiceText() const;
};

// Every code of the "选择命令" list, in its order.
extern const std::array<FunctionCode, 14> kFunctionCodes;

// The entry for a code, or nullptr.
const FunctionCode* findFunctionCode(int code);

// The polled entry a FunctionCode text names, compared as a whole decimal
// text ("1" … "16"; "01" names none), or nullptr.
const FunctionCode* findPolledFunctionCode(std::string_view text);

}  // namespace tarvex
