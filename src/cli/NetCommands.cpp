// search, net-download, net-upload: the Ethernet transfers against a gateway.
#include <cstdlib>
#include <iostream>
#include <memory>

#include "CliSupport.h"
#include "QtSockets.h"
#include "document/ChgDocument.h"
#include "net/DeviceSearch.h"
#include "net/EthernetSettings.h"
#include "net/NetTexts.h"
#include "net/NetTransfer.h"

namespace tarvex::cli {
namespace {

constexpr const char* kNoGateway = "没有搜索到网关";

// Yes/No questions answered by --yes, the restart question by --restart.
class NetPrompter : public StderrPrompter {
 public:
  NetPrompter(bool yes, bool restart) : StderrPrompter(yes), restart_(restart) {}
  bool askOkCancel(const std::string& text) override {
    StderrPrompter::askOkCancel(text);
    return restart_;
  }

 private:
  bool restart_;
};

// Which gateway: direct mode on --target, else broadcast mode and row --pick.
struct GatewayChoice {
  std::string target;
  std::string broadcast;
  int pick = 1;
};

void addChoiceOptions(CLI::App* cmd, GatewayChoice& c, bool withPick) {
  cmd->add_option("--target", c.target, "网关的 IP 地址（直接模式）");
  cmd->add_option("--broadcast", c.broadcast, "搜索的广播地址（默认取 TARVEX_BROADCAST 或 255.255.255.255）");
  if (withPick) cmd->add_option("--pick", c.pick, "选取搜索列表的第几行")->check(CLI::PositiveNumber);
}

// Sets up the session as "以太网配置" would: a typed address or the search list.
void chooseGateway(SessionState& state, const GatewayChoice& c) {
  net::EthernetSettings settings(state.Gateway);
  settings.open();
  if (!c.target.empty()) settings.setUseSearch(false);
  settings.accept(c.target);
  if (!c.broadcast.empty()) state.BroadcastAddress = c.broadcast;
  else if (const char* env = std::getenv("TARVEX_BROADCAST"); env && *env) state.BroadcastAddress = env;
}

std::vector<net::DiscoveredDevice> search(SessionState& state, const GatewayChoice& c) {
  chooseGateway(state, c);
  QtDatagramSocket socket;
  SystemClock clock;
  net::DeviceSearch dlg(socket, state);
  net::runSearch(dlg, clock);
  return dlg.devices();
}

// Searches and takes the chosen row as the user's click; false when there is none.
bool searchAndPick(SessionState& state, const GatewayChoice& c, Prompter& prompter) {
  chooseGateway(state, c);
  QtDatagramSocket socket;
  SystemClock clock;
  net::DeviceSearch dlg(socket, state);
  net::runSearch(dlg, clock);
  if (dlg.devices().empty()) {
    prompter.message(kNoGateway);
    return false;
  }
  int row = dlg.mode() == net::SearchMode::Direct ? 1 : c.pick;
  if (row > int(dlg.devices().size())) {
    prompter.message("搜索列表中没有第 " + std::to_string(row) + " 行");
    return false;
  }
  dlg.clickRow(row - 1);
  return true;
}

int runSearch(const GatewayChoice& c) {
  SessionState state;
  auto rows = search(state, c);
  for (const auto& d : rows) {
    std::cout << d.SerialNumber << '\t' << d.Model << '\t' << d.IpAddress << '\t' << d.MacAddress << '\t'
              << d.FirmwareVersion << '\t' << d.RemoteConfiguration << '\n';
  }
  std::cout.flush();
  if (rows.empty()) std::cerr << kNoGateway << std::endl;
  return rows.empty() ? kFailed : kOk;
}

int runNetDownload(const std::string& file, const GatewayChoice& c, bool yes, bool restart) {
  NetPrompter prompter(yes, restart);
  StderrProgress progress;
  SessionState state;
  Configuration cfg;
  if (!loadChg(file, cfg, state, prompter)) return kFailed;
  if (!searchAndPick(state, c, prompter)) return kFailed;
  if (!state.Gateway.RemoteConfigAllowed) {
    prompter.message(net::texts::RemoteConfigForbidden);
    return kFailed;
  }
  QtStreamSocket socket;
  net::NetDownload dlg(socket, cfg, state, prompter, progress, net::tcpPreChecks());
  bool ok = dlg.download();
  if (!dlg.exit()) return kFailed;
  return ok ? kOk : kFailed;
}

int runNetUpload(const std::string& out, const std::string& like, const GatewayChoice& c) {
  StderrPrompter prompter;
  StderrProgress progress;
  SessionState state;
  Configuration cfg = newConfiguration();
  if (!like.empty() && !loadChg(like, cfg, state, prompter)) return kFailed;
  if (!searchAndPick(state, c, prompter)) return kFailed;
  QtStreamSocket socket;
  SystemClock clock;
  if (!net::netUpload(socket, cfg, state, prompter, progress, clock)) return kFailed;
  return saveChgFile(out, cfg, state, prompter) ? kOk : kFailed;
}

}  // namespace

void registerNetCommands(CLI::App& app, CliRun& run) {
  auto searchChoice = std::make_shared<GatewayChoice>();
  CLI::App* cmdSearch = app.add_subcommand("search", "搜索网关（广播模式，或以 --target 直接模式）");
  addChoiceOptions(cmdSearch, *searchChoice, false);
  cmdSearch->callback([&run, searchChoice] { run.exitCode = runSearch(*searchChoice); });

  struct DownloadArgs {
    GatewayChoice choice;
    std::string file;
    bool yes = false;
    bool restart = false;
  };
  auto dl = std::make_shared<DownloadArgs>();
  CLI::App* cmdDl = app.add_subcommand("net-download", "经以太网下载配置");
  addChoiceOptions(cmdDl, dl->choice, true);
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
  addChoiceOptions(cmdUl, ul->choice, true);
  cmdUl->add_option("--out", ul->out, "输出的 *.chg 文件")->required();
  cmdUl->add_option("--like", ul->like, "上载前内存中的配置（*.chg）");
  cmdUl->callback([&run, ul] { run.exitCode = runNetUpload(ul->out, ul->like, ul->choice); });
}

}  // namespace tarvex::cli
