// search, net-download, net-upload: the Ethernet transfers against a gateway.
#include <iostream>
#include <memory>

#include "CliSupport.h"
#include "GatewayChoice.h"
#include "QtSockets.h"
#include "document/ChgDocument.h"
#include "net/NetTransfer.h"
#include "net/TransferDispatch.h"

namespace tarvex::cli {
namespace {

// Yes/No questions answered by --yes, the restart question by --restart.
class NetPrompter : public StderrPrompter {
 public:
  // --yes goes to the base prompter, while the restart answer is kept here for askOkCancel.
  NetPrompter(bool yes, bool restart) : StderrPrompter(yes), restart_(restart) {}
  // The OK/Cancel question is answered by --restart, not by --yes. The base still receives the
  // question, but its answer is ignored. restartAsked records that the question came up.
  bool askOkCancel(const std::string& text) override {
    StderrPrompter::askOkCancel(text);
    restartAsked = true;
    return restart_;
  }
  bool restartAsked = false;

 private:
  bool restart_;
};

int runSearch(const GatewayChoice& c, bool header) {
  SessionState state;
  const SearchOutcome found = searchGateways(state, c);
  // The heading row from kSearchColumns is written only when there are rows under it.
  if (header && !found.devices.empty()) {
    for (size_t i = 0; i < net::kSearchColumns.size(); ++i) std::cout << (i ? "\t" : "") << net::kSearchColumns[i].heading;
    std::cout << '\n';
  }
  for (const auto& d : found.devices) std::cout << searchRowText(d) << '\n';
  std::cout.flush();
  // With no rows the command fails with noGatewayMessage on stderr, after stdout has been flushed.
  if (found.devices.empty()) std::cerr << noGatewayMessage(found) << std::endl;
  return found.devices.empty() ? kFailed : kOk;
}

// Order matters here. The search sets RemoteConfigAllowed and TargetIp, which downloadAllowed and
// the TCP download then read. Conflicts are detected on the loaded configuration before the
// transfer.
int runNetDownload(const std::string& file, const GatewayChoice& c, bool yes, bool restart) {
  NetPrompter prompter(yes, restart);
  StderrProgress progress;
  SessionState state;
  Configuration cfg;
  if (!loadChg(file, cfg, state, prompter)) return kFailed;
  if (!searchAndPick(state, c, prompter)) return kFailed;
  if (!net::downloadAllowed(state, prompter)) return kFailed;
  detectConflicts(cfg, state);
  QtStreamSocket socket;
  net::NetDownload dlg(socket, cfg, state, prompter, progress, net::tcpPreChecks());
  bool ok = dlg.download();
  // exit runs whether or not the download succeeded. If exit fails, the command fails even after a
  // good download.
  if (!dlg.exit()) {
    std::cerr << "重新启动命令未能发送" << std::endl;
    return kFailed;
  }
  // The restart outcome is printed only when the restart question was actually put during the
  // transfer.
  if (prompter.restartAsked) std::cerr << (restart ? "已发送重新启动命令" : "未重新启动，网关继续运行") << std::endl;
  return ok ? kOk : kFailed;
}

int runNetUpload(const std::string& out, const std::string& like, const GatewayChoice& c) {
  StderrPrompter prompter;
  if (!outputFolderExists(out, prompter)) return kFailed;
  StderrProgress progress;
  SessionState state;
  // Without --like the upload starts from the default Ethernet configuration; with it, the loaded
  // file replaces that default.
  Configuration cfg = newConfiguration();
  if (!like.empty() && !loadChg(like, cfg, state, prompter)) return kFailed;
  if (!searchAndPick(state, c, prompter)) return kFailed;
  QtStreamSocket socket;
  SystemClock clock;
  // The file is written only after a successful upload. The output folder was checked first,
  // before any gateway was contacted.
  if (!net::netUpload(socket, cfg, state, prompter, progress, clock)) return kFailed;
  return saveChgFile(out, cfg, state, prompter) ? kOk : kFailed;
}

}  // namespace

void registerNetCommands(CLI::App& app, CliRun& run) {
  auto searchChoice = std::make_shared<GatewayChoice>();
  CLI::App* cmdSearch = app.add_subcommand("search", "搜索网关（广播模式，或以 --target 直接模式）");
  addGatewayChoiceOptions(cmdSearch, *searchChoice, false);
  auto searchHeader = std::make_shared<bool>(false);
  cmdSearch->add_flag("--header", *searchHeader, "先输出一行列标题（序号、型号 …）");
  cmdSearch->callback([&run, searchChoice, searchHeader] { run.exitCode = runSearch(*searchChoice, *searchHeader); });

  struct DownloadArgs {
    GatewayChoice choice;
    std::string file;
    bool yes = false;
    bool restart = false;
  };
  // Each command's values sit in a struct kept alive by its callback's shared_ptr.
  auto dl = std::make_shared<DownloadArgs>();
  CLI::App* cmdDl = app.add_subcommand("net-download", "经以太网下载配置");
  addGatewayChoiceOptions(cmdDl, dl->choice, true);
  cmdDl->add_option("file", dl->file, "*.chg 文件")->required();
  cmdDl->add_flag("--yes", dl->yes, "对“是/否”问题回答“是”");
  cmdDl->add_flag("--restart", dl->restart, "下载后远程重新启动网关");
  cmdDl->callback([&run, dl] { run.exitCode = runNetDownload(dl->file, dl->choice, dl->yes, dl->restart); });

  struct UploadArgs {
    GatewayChoice choice;
    std::string out, like;
  };
  auto ul = std::make_shared<UploadArgs>();
  CLI::App* cmdUl = app.add_subcommand("net-upload", "经以太网上载配置");
  addGatewayChoiceOptions(cmdUl, ul->choice, true);
  cmdUl->add_option("--out", ul->out, "输出的 *.chg 文件")->required();
  cmdUl->add_option("--like", ul->like, "上载前内存中的配置（*.chg）");
  cmdUl->callback([&run, ul] { run.exitCode = runNetUpload(ul->out, ul->like, ul->choice); });
}

}  // namespace tarvex::cli
