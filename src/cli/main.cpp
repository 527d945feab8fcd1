#include <CLI/CLI.hpp>
#include <QCoreApplication>

#include "CliSupport.h"

int main(int argc, char** argv) {
  // Qt's transports need an application object; nothing here shows a window.
  QCoreApplication qtApp(argc, argv);
  CLI::App app{"Tarvex 网关配置命令行工具"};
  app.require_subcommand(1);
  tarvex::cli::CliRun run;
  tarvex::cli::registerDocumentCommands(app, run);
  tarvex::cli::registerDiffCommands(app, run);
  tarvex::cli::registerExportCommands(app, run);
  tarvex::cli::registerMappingCommands(app, run);
  tarvex::cli::registerNetCommands(app, run);
  tarvex::cli::registerSerialCommands(app, run);
  tarvex::cli::registerMonitorCommands(app, run);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = app.exit(e);
    return code == 0 ? 0 : tarvex::cli::kUsage;
  }
  return run.exitCode;
}
