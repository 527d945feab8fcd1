// map, check: the memory map and the checks before a download, without a gateway.
#include <cstdio>
#include <iostream>

#include "CliSupport.h"
#include "document/ChgDocument.h"
#include "mapping/AutoMapping.h"
#include "mapping/CheckReport.h"

namespace tarvex::cli {
namespace {

// Loads the file, maps it, and writes the result to --out or back over the input. Invalid Profibus
// data stops before anything is written. Any other outcome is saved, but only Mapped returns kOk,
// so a file that was not fully mapped is still written yet reported as a failure.
int runMap(const std::string& in, const std::string& out) {
  StderrPrompter prompter;
  // The output folder is checked before the input is read, so a bad --out fails without any other
  // work.
  if (!out.empty() && !outputFolderExists(out, prompter)) return kFailed;
  SessionState state;
  Configuration cfg;
  if (!loadChg(in, cfg, state, prompter)) return kFailed;
  const MappingOutcome outcome = runAutomaticMapping(cfg, state, prompter);
  if (outcome == MappingOutcome::InvalidProfibusData) return kFailed;
  if (!saveChgFile(out.empty() ? in : out, cfg, state, prompter)) return kFailed;
  return outcome == MappingOutcome::Mapped ? kOk : kFailed;
}

int runCheck(const std::string& in) {
  StderrPrompter prompter;
  SessionState state;
  Configuration cfg;
  if (!loadChg(in, cfg, state, prompter)) return kFailed;
  const CheckReport report = checkBeforeDownload(cfg);
  for (const std::string& m : report.messages) std::cerr << m << '\n';
  for (const CheckFinding& f : report.findings) std::cerr << f.where << ": " << f.what << '\n';
  if (!report.conflictAddresses.empty()) std::cout << kConflictHeading << '\n';
  for (int address : report.conflictAddresses) {
    char text[8];
    // Each conflicting byte address is printed as four upper-case hex digits; for example 16385
    // gives 4001. The 8-byte buffer leaves room for wider values.
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(address));
    std::cout << text << '\n';
  }
  // Flushed before the verdict goes to stderr, so the conflict list is out before the closing
  // line.
  std::cout.flush();
  std::cerr << checkVerdict(report) << std::endl;
  return report.passed ? kOk : kFailed;
}

}  // namespace

void registerMappingCommands(CLI::App& app, CliRun& run) {
  // The option values live in shared_ptr objects captured by the callback, so the strings CLI11
  // writes into outlive this function.
  auto mapIn = std::make_shared<std::string>();
  auto mapOut = std::make_shared<std::string>();
  CLI::App* cmdMap = app.add_subcommand("map", "自动计算映射地址");
  cmdMap->add_option("file", *mapIn, "*.chg 文件")->required();
  cmdMap->add_option("--out", *mapOut, "输出的 *.chg 文件（缺省写回原文件）");
  cmdMap->callback([&run, mapIn, mapOut] { run.exitCode = runMap(*mapIn, *mapOut); });

  auto checkIn = std::make_shared<std::string>();
  CLI::App* cmdCheck = app.add_subcommand("check", "下载前的全部检查与冲突检测；标准错误输出问题所在与一行结论，标准输出在标题下列出冲突的字节地址");
  cmdCheck->add_option("file", *checkIn, "*.chg 文件")->required();
  cmdCheck->callback([&run, checkIn] { run.exitCode = runCheck(*checkIn); });
}

}  // namespace tarvex::cli
