#include "GatewayChoice.h"

#include <cstdlib>

#include "QtSockets.h"
#include "net/EthernetSettings.h"
#include "transport/Clock.h"

namespace tarvex::cli {
namespace {

// Sets up the session as "以太网配置" would: a typed address or the search list.
void chooseGateway(SessionState& state, const GatewayChoice& c) {
  net::EthernetSettings settings(state.Gateway);
  settings.open();
  if (!c.target.empty()) settings.setUseSearch(false);
  settings.accept(c.target);
  if (!c.broadcast.empty()) state.BroadcastAddress = c.broadcast;
  else if (const char* env = std::getenv("TARVEX_BROADCAST"); env && *env) state.BroadcastAddress = env;
}

}  // namespace

std::pair<CLI::Option*, CLI::Option*> addGatewayChoiceOptions(CLI::App* cmd, GatewayChoice& c, bool withPick) {
  auto* target = cmd->add_option("--target", c.target, "网关的 IP 地址（直接模式）");
  auto* broadcast = cmd->add_option("--broadcast", c.broadcast,
                                    "搜索的广播地址（默认取 TARVEX_BROADCAST 或 255.255.255.255）");
  if (withPick) cmd->add_option("--pick", c.pick, "选取搜索列表的第几行")->check(CLI::PositiveNumber);
  return {target, broadcast};
}

std::vector<net::DiscoveredDevice> searchGateways(SessionState& state, const GatewayChoice& c) {
  chooseGateway(state, c);
  QtDatagramSocket socket;
  SystemClock clock;
  net::DeviceSearch dlg(socket, state);
  net::runSearch(dlg, clock);
  return dlg.devices();
}

bool searchAndPick(SessionState& state, const GatewayChoice& c, Prompter& prompter) {
  chooseGateway(state, c);
  QtDatagramSocket socket;
  SystemClock clock;
  net::DeviceSearch dlg(socket, state);
  net::runSearch(dlg, clock);
  if (dlg.devices().empty()) {
    prompter.message(kNoGatewayFound);
    return false;
  }
  const int row = dlg.mode() == net::SearchMode::Direct ? 1 : c.pick;
  if (row > int(dlg.devices().size())) {
    prompter.message("搜索列表中没有第 " + std::to_string(row) + " 行");
    return false;
  }
  dlg.clickRow(row - 1);
  return !state.Gateway.TargetIp.empty();
}

}  // namespace tarvex::cli
