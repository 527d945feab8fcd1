// diff: what differs between two configuration files, e.g. an uploaded one and the one on disk.
#include <iostream>

#include "CliSupport.h"
#include "document/ConfigDiff.h"

namespace tarvex::cli {
namespace {

int runDiff(const std::string& a, const std::string& b, bool asJson) {
  StderrPrompter prompter;
  SessionState state;
  Configuration left, right;
  // A file that cannot be read is neither equal nor different: trouble, as diff(1) says it.
  if (!loadChg(a, left, state, prompter) || !loadChg(b, right, state, prompter)) return kUsage;
  const std::vector<ConfigDifference> diffs = diffConfigurations(left, right);
  if (asJson) {
    std::cout << differencesToJson(diffs).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
              << '\n';
  } else {
    for (const ConfigDifference& d : diffs) std::cout << differenceLine(d) << '\n';
  }
  std::cout.flush();
  return diffs.empty() ? kOk : kFailed;
}

}  // namespace

void registerDiffCommands(CLI::App& app, CliRun& run) {
  auto a = std::make_shared<std::string>();
  auto b = std::make_shared<std::string>();
  auto asJson = std::make_shared<bool>(false);
  CLI::App* cmd = app.add_subcommand("diff", "比较两个配置文件，列出每处不同：路径: 旧值 → 新值");
  cmd->add_option("a", *a, "*.chg 文件")->required();
  cmd->add_option("b", *b, "*.chg 文件")->required();
  cmd->add_flag("--json", *asJson, "以 JSON 列出不同之处");
  cmd->callback([&run, a, b, asJson] { run.exitCode = runDiff(*a, *b, *asJson); });
}

}  // namespace tarvex::cli
