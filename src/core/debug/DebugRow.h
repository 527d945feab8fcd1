#pragma once

#include <string>
#include <vector>

#include "DebugRecord.h"

namespace tarvex {

// The texts of one record as the list shows them and the save file keeps them.
struct DebugRow {
  DebugVariant variant = DebugVariant::Serial;
  int status = 0;
  std::string indexText;  // Ethernet only
  std::string statusText;
  std::string slaveText;
  std::string startText;
  std::string dataText;

  // The list's columns, in their order.
  std::vector<std::string> columns() const;
  // One block of the save file.
  std::string saveBlock() const;
};

DebugRow serialRow(const DebugRecord& record);
DebugRow ethernetRow(const DebugRecord& record);

// Column headings and widths of each variant.
struct DebugColumn {
  const char* heading;
  int width;
};
std::vector<DebugColumn> debugColumns(DebugVariant variant);

}  // namespace tarvex
