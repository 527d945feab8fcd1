#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CellPlan.h"

namespace tarvex {

// Fills the named worksheets of a workbook (the bytes of an .xlsx or .xltx
// file) and returns the bytes of the resulting .xlsx; every other part of the
// package is kept as it is. Nothing when the bytes are not a workbook, a sheet
// that receives cells is missing, or a part is malformed or too large.
std::optional<std::string> fillWorkbook(std::string_view workbookBytes, const std::vector<CellText>& cells);

}  // namespace tarvex
