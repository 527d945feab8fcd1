#pragma once

#include <string>

#include "ConflictMap.h"

namespace tarvex::conflict {

inline constexpr const char* Title = "冲突检测";
inline constexpr const char* CommandListCaption = "命令列表";
inline constexpr const char* InputAreaCaption = "输入区域";
inline constexpr const char* OutputAreaCaption = "输出区域";

// Rows and columns of each byte map: column 0 holds the row's first address,
// columns 1..16 the byte offsets 0..F.
inline constexpr int kMapRows = ConflictMap::kInputBytes / 16;
inline constexpr int kMapColumns = 17;

// "0000" … "3FF0" for the input map, "4000" … "7FF0" for the output map.
std::string rowHeader(bool output, int row);

// Byte a (0..0x3FFF) of a map at (row, column); -1 for column 0 or outside.
int byteAt(int row, int column);

// What a byte cell tells a reader who cannot rely on its colour: the address,
// how it is used and by which ticked entries ("子网1 命令2 读保持寄存器").
std::string describeByte(const ConflictMap& map, bool output, int a);

}  // namespace tarvex::conflict
