/*
 * Joins the gateway options of the command line to the device search. addGatewayChoiceOptions
 * fills a GatewayChoice, and chooseGateway applies it to the session's gateway settings and
 * broadcast address. searchGateways and searchAndPick then run a DeviceSearch over a Qt datagram
 * socket wrapped so that a failed bind is remembered. searchAndPick also clicks one row of the
 * list and counts it a success only when state.Gateway.TargetIp ends up set.
 */
#include "GatewayChoice.h"

#include <cstdlib>

#include "QtSockets.h"
#include "net/EthernetFrame.h"
#include "net/EthernetSettings.h"
#include "pages/TextRules.h"
#include "transport/Clock.h"

namespace tarvex::cli {
namespace {

// Sets up the session as "以太网配置" would: a typed address or the search list.
void chooseGateway(SessionState& state, const GatewayChoice& c) {
  net::EthernetSettings settings(state.Gateway);
  settings.open();
  // A typed --target turns the search list off before accept takes the address; with no target,
  // accept gets an empty text.
  if (!c.target.empty()) settings.setUseSearch(false);
  settings.accept(c.target);
  // The broadcast address comes from --broadcast first, then a non-empty TARVEX_BROADCAST;
  // otherwise the session keeps its own value.
  if (!c.broadcast.empty()) state.BroadcastAddress = c.broadcast;
  else if (const char* env = std::getenv("TARVEX_BROADCAST"); env && *env) state.BroadcastAddress = env;
}

// Remembers whether the search socket got its port.
class WatchedSocket : public DatagramSocket {
 public:
  bool bind(const std::string& localIp, uint16_t port) override {
    const bool ok = inner_.bind(localIp, port);
    // Only a failure is recorded and the flag is never cleared, so a later successful bind still
    // leaves it true.
    if (!ok) bindFailed = true;
    return ok;
  }
  void setBroadcast(bool enabled) override { inner_.setBroadcast(enabled); }
  bool sendTo(std::string_view data, const std::string& ip, uint16_t port) override {
    return inner_.sendTo(data, ip, port);
  }
  std::optional<Datagram> receive(int timeoutMs) override { return inner_.receive(timeoutMs); }
  void close() override { inner_.close(); }
  // Read after the search to tell a busy local port apart from a search that found nothing.
  bool bindFailed = false;

 private:
  QtDatagramSocket inner_;
};

CLI::Validator addressCheck(const char* what) {
  return CLI::Validator(
      [what](std::string& text) -> std::string {
        // The second Validator argument, "IPv4", is the type name shown in help.
        if (isDottedAddress(text)) return {};
        return std::string(what) + "无效: \"" + text + "\"（应为 4 段 0～255 的数字，如 127.0.0.1）";
      },
      "IPv4");
}

}  // namespace

std::pair<CLI::Option*, CLI::Option*> addGatewayChoiceOptions(CLI::App* cmd, GatewayChoice& c, bool withPick) {
  auto* target = cmd->add_option("--target", c.target, "网关的 IP 地址（直接模式）")->check(addressCheck("IP 地址"));
  auto* broadcast = cmd->add_option("--broadcast", c.broadcast,
                                    "搜索的广播地址（默认取 TARVEX_BROADCAST 或 255.255.255.255）")
                        ->check(addressCheck("广播地址"));
  if (withPick) {
    cmd->add_option("--pick", c.pick, "选取搜索列表的第几行（1 起；默认第 1 行）")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
              char* end = nullptr;
              const long v = std::strtol(text.c_str(), &end, 10);
              // end must reach the terminator, so "3x" is refused. The explicit empty check is
              // needed because strtol on "" leaves end at the terminator. Only 1..1000 passes.
              if (!text.empty() && *end == '\0' && v >= 1 && v <= 1000) return {};
              return "行号无效: \"" + text + "\"（应为 1 起的行号，第一行为 1）";
            },
            "ROW"))
        ->default_str("");
  }
  return {target, broadcast};
}

SearchOutcome searchGateways(SessionState& state, const GatewayChoice& c) {
  chooseGateway(state, c);
  WatchedSocket socket;
  SystemClock clock;
  net::DeviceSearch dlg(socket, state);
  net::runSearch(dlg, clock);
  return {dlg.devices(), socket.bindFailed};
}

std::string noGatewayMessage(const SearchOutcome& outcome) {
  if (outcome.portBusy)
    return std::string(kNoGatewayFound) + "\n本机 UDP 端口 " + std::to_string(net::kSearchLocalPort) +
           " 已被占用（例如通信调试正在运行），无法搜索";
  return kNoGatewayFound;
}

std::string searchRowText(const net::DiscoveredDevice& d) {
  return d.SerialNumber + '\t' + d.Model + '\t' + d.IpAddress + '\t' + d.MacAddress + '\t' + d.FirmwareVersion +
         '\t' + d.RemoteConfiguration;
}

bool searchAndPick(SessionState& state, const GatewayChoice& c, Prompter& prompter) {
  chooseGateway(state, c);
  WatchedSocket socket;
  SystemClock clock;
  net::DeviceSearch dlg(socket, state);
  net::runSearch(dlg, clock);
  const auto& rows = dlg.devices();
  if (rows.empty()) {
    prompter.message(noGatewayMessage({rows, socket.bindFailed}));
    return false;
  }
  // Direct mode always takes row 1 and ignores --pick; broadcast mode takes --pick or row 1.
  // Example: --pick 3 with two rows found gives the "no row 3, 2 rows" message below.
  const int row = dlg.mode() == net::SearchMode::Direct ? 1 : (c.pick > 0 ? c.pick : 1);
  if (row > int(rows.size())) {
    prompter.message("搜索列表中没有第 " + std::to_string(row) + " 行\n搜索列表共 " + std::to_string(rows.size()) + " 行");
    return false;
  }
  // The notice appears only when --pick was not given and more than one gateway answered.
  if (c.pick == 0 && rows.size() > 1)
    prompter.message("搜索到 " + std::to_string(rows.size()) + " 个网关，未给 --pick，取第 1 行: " +
                     rows[0].IpAddress + " " + rows[0].MacAddress);
  // The row number counts from 1, the click index from 0.
  dlg.clickRow(row - 1);
  // Success is judged only by whether the click filled TargetIp.
  return !state.Gateway.TargetIp.empty();
}

}  // namespace tarvex::cli
