/*
 * Plans the cells for the configuration, reads the named template from templateDir, fills it and
 * replaces outPath with the result. A failed read, fill or write shows one message and returns
 * Failed, while a missing plan returns silently.
 */
#include "DocumentExport.h"

#include "CellPlan.h"
#include "document/FileContents.h"
#include "WorkbookFiller.h"

namespace tarvex {
ExportOutcome exportDocument(const Configuration& cfg, const std::string& templateDir,
                             const std::string& outPath, Prompter& prompter) {
  std::optional<WorkbookPlan> plan = planWorkbook(cfg);
  if (!plan) return ExportOutcome::NothingToExport;
  std::string templateBytes;
  std::optional<std::string> workbook;
  if (readFileContents(templateDir + "/" + plan->templateName, kMaxInputFileSize, templateBytes) == 0)
    workbook = fillWorkbook(templateBytes, plan->cells);
  if (!workbook || replaceFileContents(outPath, *workbook) != 0) {
    prompter.message(kExcelServiceFailed);
    return ExportOutcome::Failed;
  }
  return ExportOutcome::Saved;
}

}  // namespace tarvex
