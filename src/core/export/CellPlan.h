#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/Configuration.h"

namespace tarvex {

// Worksheet names of every template workbook.
inline constexpr const char* kFieldbusSheet = "现场总线";
inline constexpr const char* kSubnetSheet = "子网";
inline constexpr const char* kCommandSheet = "命令列表";

// Template workbooks, looked up by file name in the templates folder.
inline constexpr const char* kTemplatePz = "PZ.xlsx";
inline constexpr const char* kTemplateKl340Master = "KL-340_Modbus_Master格式.xlsx";
inline constexpr const char* kTemplateKl340Slave = "KL-340_Modbus_Slave格式.xlsx";
inline constexpr const char* kTemplateKl340Generic = "KL-340_通用模式格式.xlsx";

// One text for one cell; rows and columns count from 1. An empty text leaves
// the cell empty.
struct CellText {
  std::string sheet;
  int row = 0;
  int column = 0;
  std::string text;

  bool operator==(const CellText&) const = default;
};

struct WorkbookPlan {
  std::string templateName;
  std::vector<CellText> cells;
};

// Which template the configuration fills and which texts go to which cells.
// No plan when the gateway kind has no template for subnet 1's protocol.
std::optional<WorkbookPlan> planWorkbook(const Configuration& cfg);

}  // namespace tarvex
