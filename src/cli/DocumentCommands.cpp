// new, dump, build: the configuration file without a gateway.
#include <cerrno>
#include <iostream>

#include "CliSupport.h"
#include "document/ChgDocument.h"
#include "document/ChgJson.h"
#include "document/FileContents.h"

namespace tarvex::cli {
namespace {

int runNew(const std::string& out) {
  StderrPrompter prompter;
  SessionState state;
  return saveChgFile(out, newConfiguration(), state, prompter) ? kOk : kFailed;
}

int runDump(const std::string& in) {
  StderrPrompter prompter;
  SessionState state;
  Configuration cfg;
  if (!loadChg(in, cfg, state, prompter)) return kFailed;
  std::cout << configurationToJson(cfg).dump(2) << std::endl;
  return kOk;
}

int runBuild(const std::string& in, const std::string& out) {
  StderrPrompter prompter;
  std::string text;
  if (int err = readFileContents(in, kMaxInputFileSize, text)) {
    prompter.message(err == EFBIG ? std::string("JSON 文件过大") : fileErrorMessage(err, in));
    return kFailed;
  }
  Configuration cfg;
  try {
    cfg = configurationFromJson(nlohmann::json::parse(text));
  } catch (const nlohmann::json::parse_error& e) {
    prompter.message(std::string("JSON 格式错误: ") + e.what());
    return kFailed;
  } catch (const JsonFormError& e) {
    prompter.message(e.what());
    return kFailed;
  }
  SessionState state;
  return saveChgFile(out, cfg, state, prompter) ? kOk : kFailed;
}

}  // namespace

void registerDocumentCommands(CLI::App& app, CliRun& run) {
  auto out = std::make_shared<std::string>();
  CLI::App* cmdNew = app.add_subcommand("new", "写出“新建”所建立的配置");
  cmdNew->add_option("--out", *out, "输出的 *.chg 文件")->required();
  cmdNew->callback([&run, out] { run.exitCode = runNew(*out); });

  auto dumpIn = std::make_shared<std::string>();
  CLI::App* cmdDump = app.add_subcommand("dump", "以 JSON 输出配置");
  cmdDump->add_option("file", *dumpIn, "*.chg 文件")->required();
  cmdDump->callback([&run, dumpIn] { run.exitCode = runDump(*dumpIn); });

  auto buildIn = std::make_shared<std::string>();
  auto buildOut = std::make_shared<std::string>();
  CLI::App* cmdBuild = app.add_subcommand("build", "由 JSON 写出 *.chg");
  cmdBuild->add_option("file", *buildIn, "JSON 文件")->required();
  cmdBuild->add_option("--out", *buildOut, "输出的 *.chg 文件")->required();
  cmdBuild->callback([&run, buildIn, buildOut] { run.exitCode = runBuild(*buildIn, *buildOut); });
}

}  // namespace tarvex::cli
