#pragma once

#include <string>

#include "config/Configuration.h"
#include "prompt/Prompter.h"

namespace tarvex {

inline constexpr const char* kExcelServiceFailed = "创建Excel服务失败";
// Filter of the save dialog that asks for the workbook's path.
inline constexpr const char* kExportFileFilter = "Excel File(*.xlsx)";

enum class ExportOutcome {
  Saved,
  // The gateway kind has no template for subnet 1's protocol: nothing is written.
  NothingToExport,
  // The message is shown; nothing was written under the chosen path.
  Failed,
};

// Fills the template for the configuration, found by name in templateDir, and
// saves the workbook under outPath. The configuration is only read.
ExportOutcome exportDocument(const Configuration& cfg, const std::string& templateDir,
                             const std::string& outPath, Prompter& prompter);

}  // namespace tarvex
