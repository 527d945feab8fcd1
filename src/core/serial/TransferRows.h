#pragma once

#include <string>

#include "prompt/Prompter.h"

namespace tarvex::serial {

// Rows of the transfer dialogs on the progress sink: the three step rows are
// 0..2, the four subnet rows 3..6 (subnet k is row 2 + k).
inline constexpr int kStepRows = 3;
inline constexpr int kSubnetRowBase = 3;
inline constexpr int kAllRows = 7;

// Hides every row.
void resetRows(ProgressSink& progress);
// Labels the rows for a reported type code; verb is "下载" or "上载". Shows
// the three step rows, or the four subnet rows for the four-subnet gateway.
void labelRows(ProgressSink& progress, int typeCode, const std::string& verb);
void showStepRows(ProgressSink& progress);

// Text with the first %d replaced by the number.
std::string withNumber(std::string text, int number);

}  // namespace tarvex::serial
