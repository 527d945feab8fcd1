#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CellPlan.h"

namespace tarvex {

// "A1"-style reference of a cell; rows and columns count from 1.
std::string cellReference(int row, int column);
// Row and column of an "A1"-style reference; false when it is not one.
bool parseCellReference(std::string_view ref, int& row, int& column);

// Largest row and column a worksheet can hold.
inline constexpr int kMaxSheetRow = 1048576;
inline constexpr int kMaxSheetColumn = 16384;

// Sets the cells (their sheet field is ignored) in the XML of one worksheet
// part as inline texts, creating rows and cells where needed and keeping
// everything else, styles of the cells included. An empty text leaves the cell
// empty. False, with the XML untouched, when it is not a worksheet.
bool setWorksheetCells(std::string& xml, const std::vector<CellText>& cells);

}  // namespace tarvex
