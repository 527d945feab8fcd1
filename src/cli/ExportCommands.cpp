// export: the configuration into a workbook made from a template.
#include <QDir>
#include <filesystem>
#include <iostream>

#include "CliSupport.h"
#include "ProgramData.h"
#include "export/CellPlan.h"
#include "export/DocumentExport.h"
#include "export/ExportTexts.h"

namespace tarvex::cli {
namespace {

// templates is taken by value so that an empty one can be replaced by the default folder.
int runExport(const std::string& in, const std::string& out, std::string templates) {
  StderrPrompter prompter;
  SessionState state;
  Configuration cfg;
  if (!loadChg(in, cfg, state, prompter)) return kFailed;
  // No --templates: the templates folder under programDataDir().
  if (templates.empty()) templates = QDir(programDataDir()).filePath("templates").toStdString();
  // Causes the core would report as one failure, named here one by one.
  std::error_code ec;
  // The error_code overload makes an unreadable path count as not a directory, with no exception.
  if (!std::filesystem::is_directory(templates, ec)) {
    std::cerr << "模板文件夹不存在: " << templates << std::endl;
    return kFailed;
  }
  // The template file is checked only when a plan exists; with no plan, the outcome is left to
  // exportDocument.
  if (const std::optional<WorkbookPlan> plan = planWorkbook(cfg)) {
    const std::filesystem::path file = std::filesystem::path(templates) / plan->templateName;
    if (!std::filesystem::is_regular_file(file, ec)) {
      std::cerr << "模板文件不存在: " << file.string() << std::endl;
      return kFailed;
    }
  }
  // The output folder is checked only after both template checks, so a missing template is
  // reported first.
  if (!outputFolderExists(out, prompter)) return kFailed;
  switch (exportDocument(cfg, templates, out, prompter)) {
    case ExportOutcome::Saved:
      return kOk;
    case ExportOutcome::NothingToExport:
      std::cerr << kNothingToExport << std::endl;
      return kFailed;
    // Failed adds no line of its own and ends in kFailed below.
    case ExportOutcome::Failed:
      break;
  }
  // Also reached for any outcome that no case names.
  return kFailed;
}

}  // namespace

void registerExportCommands(CLI::App& app, CliRun& run) {
  auto in = std::make_shared<std::string>();
  auto out = std::make_shared<std::string>();
  auto templates = std::make_shared<std::string>();
  CLI::App* cmd = app.add_subcommand("export", "由模板输出配置文档 (*.xlsx)");
  cmd->add_option("file", *in, "*.chg 文件")->required();
  cmd->add_option("out", *out, "输出的 *.xlsx 文件")->required();
  cmd->add_option("--templates", *templates, "模板所在的文件夹");
  cmd->callback([&run, in, out, templates] { run.exitCode = runExport(*in, *out, *templates); });
}

}  // namespace tarvex::cli
