#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "config/Configuration.h"
#include "config/SessionState.h"
#include "prompt/Prompter.h"

namespace tarvex::cli {

// Exit codes: 0 success, 1 refusal or failure, 2 bad usage.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

// Messages and questions on stderr, one per line; questions are answered
// No unless --yes was given.
class StderrPrompter : public Prompter {
 public:
  explicit StderrPrompter(bool yes = false) : yes_(yes) {}
  void message(const std::string& text) override;
  bool askYesNo(const std::string& text) override;
  bool askOkCancel(const std::string& text) override;

 private:
  bool yes_;
};

// Status lines and completed step rows on stderr.
class StderrProgress : public ProgressSink {
 public:
  void statusLine(int line, const std::string& text) override;
  void rowLabel(int row, const std::string& text) override;
  void rowDone(int row) override;

 private:
  std::string labels_[8];
};

// The outcome of the chosen subcommand.
struct CliRun {
  int exitCode = kOk;
};

// Loads a *.chg; on failure the document message is already on stderr.
bool loadChg(const std::string& path, Configuration& cfg, SessionState& state, Prompter& prompter);

// The folder an output file goes to exists; otherwise says so.
bool outputFolderExists(const std::string& path, Prompter& prompter);

// The conflict detection as if the user had opened "冲突检测": sets
// MapConflictFound, so that the download asks about a conflicting map.
void detectConflicts(const Configuration& cfg, SessionState& state);

// Each group of subcommands registers itself here.
void registerDocumentCommands(CLI::App& app, CliRun& run);
void registerDiffCommands(CLI::App& app, CliRun& run);
void registerExportCommands(CLI::App& app, CliRun& run);
void registerMappingCommands(CLI::App& app, CliRun& run);
void registerNetCommands(CLI::App& app, CliRun& run);
void registerSerialCommands(CLI::App& app, CliRun& run);
void registerMonitorCommands(CLI::App& app, CliRun& run);
void registerValuesCommands(CLI::App& app, CliRun& run);

}  // namespace tarvex::cli
