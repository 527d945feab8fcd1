/*
 * Turns the conflict map into grid labels and cell texts: row headers, the mapping from a grid
 * cell to a byte, and a sentence naming a byte's use and its ticked users.
 */
#include "ConflictViewTexts.h"

#include <cstdio>

namespace tarvex::conflict {

namespace {

// The value is masked to 16 bits, so at most four digits plus the terminator fill buf.
std::string hex4(int value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", value & 0xFFFF);
  return buf;
}

const char* usageWord(MapColour colour) {
  return colour == MapColour::Unused ? "未使用" : swatchWord(colour);
}

std::string entryName(const ConflictMap::Entry& e) {
  if (e.subnet == 0) return e.lineText;
  return "子网" + std::to_string(e.subnet) + " 命令" + std::to_string(e.command) + " " + e.lineText;
}

}  // namespace

std::string rowHeader(bool output, int row) { return hex4((output ? ConflictMap::kInputBytes : 0) + row * 16); }

// Column 0 holds the row header, so row 2, column 3 gives byte 2*16 + 2 = 0x22.
int byteAt(int row, int column) {
  if (row < 0 || row >= kMapRows || column < 1 || column >= kMapColumns) return -1;
  return row * 16 + column - 1;
}

std::string describeByte(const ConflictMap& map, bool output, int a) {
  const MapColour colour = output ? map.outputColour(a) : map.inputColour(a);
  std::string text = std::string(output ? OutputAreaCaption : InputAreaCaption) + " " +
                     hex4((output ? ConflictMap::kInputBytes : 0) + a) + "H：" + usageWord(colour);
  std::string users;
  // Each ticked entry that covers the byte is named once, in list order, joined by "、".
  for (int entry : map.lines()) {
    if (!map.ticked(entry)) continue;
    for (const ConflictMap::Span& s : map.coveredCells(entry)) {
      if (s.output != output || a < s.first || a >= s.last) continue;
      users += (users.empty() ? "" : "、") + entryName(map.entries()[static_cast<size_t>(entry)]);
      break;
    }
  }
  if (!users.empty()) text += "；使用者：" + users;
  return text;
}

}  // namespace tarvex::conflict
