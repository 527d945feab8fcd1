/*
 * Builds the command-line tool as one CLI11 app, to which each command group adds its subcommands
 * together with a shared CliRun. The callback of the chosen subcommand fills CliRun with its exit
 * code. Parsing is what runs that callback, so after a clean parse main only returns run.exitCode.
 */
#include <CLI/CLI.hpp>
#include <QCoreApplication>
#include <iostream>

#include "CliSupport.h"
#include "CliTexts.h"
#include "TarvexVersion.h"

int main(int argc, char** argv) {
  // Qt's transports need an application object; nothing here shows a window.
  QCoreApplication qtApp(argc, argv);
  CLI::App app{"Tarvex 网关配置命令行工具"};
  tarvex::cli::useChineseHelp(app);
  app.set_version_flag("--version", "tarvex-cli " TARVEX_VERSION, "显示程序名和版本后退出");
  // Exactly one subcommand must be given; otherwise parsing fails with a usage error.
  app.require_subcommand(1);
  tarvex::cli::CliRun run;
  // Each group of subcommands registers itself; a new group is one more line.
  for (auto registerGroup : {tarvex::cli::registerDocumentCommands, tarvex::cli::registerDiffCommands,
                             tarvex::cli::registerValuesCommands, tarvex::cli::registerExportCommands,
                             tarvex::cli::registerMappingCommands, tarvex::cli::registerNetCommands,
                             tarvex::cli::registerSerialCommands, tarvex::cli::registerMonitorCommands})
    registerGroup(app, run);
  tarvex::cli::addExitCodeFooters(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // A parse error whose exit code is 0, such as the version flag, is left to CLI11 to finish.
    // Any other parse error gets the usage text and kUsage.
    if (e.get_exit_code() == 0) return app.exit(e);
    std::cerr << tarvex::cli::usageErrorText(e) << "\n用 --help 查看用法" << std::endl;
    return tarvex::cli::kUsage;
  }
  return run.exitCode;
}
