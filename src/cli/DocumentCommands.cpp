// new, dump, build: the configuration file without a gateway.
#include <cerrno>
#include <iostream>

#include "CliSupport.h"
#include "document/ChgDocument.h"
#include "document/ChgJson.h"
#include "document/FileContents.h"
#include "pages/ValueCheck.h"

namespace tarvex::cli {
namespace {

// What "新建" makes, for any gateway kind: kind 4 as the tool starts,
// the others with their BusType and no model flags.
Configuration newOfKind(int kind) {
  // The Ethernet kind is exactly what the tool builds at start; every other kind goes through the
  // reset below.
  if (kind == GatewayKind::Ethernet) return newConfiguration();
  Configuration cfg;
  cfg.DeviceType = kind;
  ResetConfiguration(cfg);
  // BusType is set after the reset, so it keeps the value for this kind whatever the reset leaves
  // behind.
  cfg.Fieldbus.BusType = busTypeForDeviceType(kind);
  return cfg;
}

int runNew(const std::string& out, int kind) {
  StderrPrompter prompter;
  // Checked before anything is built, so a missing folder gets its own message rather than a
  // failed save.
  if (!outputFolderExists(out, prompter)) return kFailed;
  SessionState state;
  return saveChgFile(out, newOfKind(kind), state, prompter) ? kOk : kFailed;
}

int runDump(const std::string& in) {
  StderrPrompter prompter;
  SessionState state;
  Configuration cfg;
  if (!loadChg(in, cfg, state, prompter)) return kFailed;
  // Ordered JSON with an indent of 2; a file that fails to load has already printed its message.
  std::cout << configurationToOrderedJson(cfg).dump(2) << std::endl;
  return kOk;
}

int runBuild(const std::string& in, const std::string& out, bool strict) {
  StderrPrompter prompter;
  if (!outputFolderExists(out, prompter)) return kFailed;
  std::string text;
  // A nonzero result is an errno value; EFBIG, a file over kMaxInputFileSize, gets its own short
  // text, and every other error is worded by fileErrorMessage.
  if (int err = readFileContents(in, kMaxInputFileSize, text)) {
    prompter.message(err == EFBIG ? std::string("JSON 文件过大") : fileErrorMessage(err, in));
    return kFailed;
  }
  Configuration cfg;
  try {
    // Two kinds of failure are caught: parse_error for text that is not JSON, and JsonFormError
    // for JSON whose shape is not a configuration. Any other exception is not caught here.
    cfg = configurationFromJson(nlohmann::json::parse(text));
  } catch (const nlohmann::json::parse_error& e) {
    prompter.message(std::string("JSON 格式错误: ") + e.what());
    return kFailed;
  } catch (const JsonFormError& e) {
    prompter.message(e.what());
    return kFailed;
  }
  // The file holds what it can; values no page would offer are named.
  std::vector<ValueProblem> problems = checkPageValues(cfg);
  // Page value checks and texts that GBK cannot hold go into one list, so both are reported and
  // counted together.
  for (ValueProblem& p : textsGbkCannotHold(cfg)) problems.push_back(std::move(p));
  for (const ValueProblem& p : problems) std::cerr << (strict ? "错误: " : "警告: ") << problemText(p) << '\n';
  // Without --strict every problem is only a warning and the file is still written.
  if (strict && !problems.empty()) {
    std::cerr << "有 " << problems.size() << " 处值不符合属性页，未写出 " << out << std::endl;
    return kFailed;
  }
  SessionState state;
  return saveChgFile(out, cfg, state, prompter) ? kOk : kFailed;
}

}  // namespace

void registerDocumentCommands(CLI::App& app, CliRun& run) {
  auto out = std::make_shared<std::string>();
  auto kind = std::make_shared<int>(GatewayKind::Ethernet);
  CLI::App* cmdNew = app.add_subcommand("new", "写出“新建”所建立的配置");
  cmdNew->add_option("--out", *out, "输出的 *.chg 文件")->required();
  cmdNew->add_option("--kind", *kind, "网关类型 DeviceType (0..7)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // Exactly one digit from 0 to 7 passes, so "07", "-1" and "8" are refused; the second
            // argument, "0..7", is the text the help page shows.
            if (text.size() == 1 && text[0] >= '0' && text[0] <= '7') return {};
            return "网关类型无效: \"" + text + "\"（应为 0..7）";
          },
          "0..7"));
  // The shared_ptrs are captured by value and keep the option storage alive after registration
  // returns; run is captured by reference and must outlive parsing.
  cmdNew->callback([&run, out, kind] { run.exitCode = runNew(*out, *kind); });

  auto dumpIn = std::make_shared<std::string>();
  CLI::App* cmdDump = app.add_subcommand("dump", "以 JSON 输出配置");
  cmdDump->add_option("file", *dumpIn, "*.chg 文件")->required();
  cmdDump->callback([&run, dumpIn] { run.exitCode = runDump(*dumpIn); });

  auto buildIn = std::make_shared<std::string>();
  auto buildOut = std::make_shared<std::string>();
  auto strict = std::make_shared<bool>(false);
  CLI::App* cmdBuild = app.add_subcommand(
      "build", "由 JSON 写出 *.chg；属性页不会提供的值在标准错误上警告");
  cmdBuild->add_option("file", *buildIn, "JSON 文件")->required();
  cmdBuild->add_option("--out", *buildOut, "输出的 *.chg 文件")->required();
  cmdBuild->add_flag("--strict", *strict, "有警告时拒绝写出（退出码 1）");
  cmdBuild->callback([&run, buildIn, buildOut, strict] { run.exitCode = runBuild(*buildIn, *buildOut, *strict); });
}

}  // namespace tarvex::cli
