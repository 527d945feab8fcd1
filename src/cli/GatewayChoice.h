#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "config/SessionState.h"
#include "net/DeviceSearch.h"
#include "prompt/Prompter.h"

namespace tarvex::cli {

// Which gateway an Ethernet command talks to: direct mode on --target, else
// broadcast mode (--broadcast, TARVEX_BROADCAST) and row --pick of the list.
struct GatewayChoice {
  std::string target;
  std::string broadcast;
  int pick = 1;
};

// --target, --broadcast and optionally --pick; returns the --target and --broadcast options.
std::pair<CLI::Option*, CLI::Option*> addGatewayChoiceOptions(CLI::App* cmd, GatewayChoice& c, bool withPick);

// Runs the search as the search dialog would and returns its rows.
std::vector<net::DiscoveredDevice> searchGateways(SessionState& state, const GatewayChoice& c);

// Searches and takes the chosen row as the user's click (SelectedModel,
// RemoteConfigAllowed, TargetIp); false, with a message, when there is none.
bool searchAndPick(SessionState& state, const GatewayChoice& c, Prompter& prompter);

inline constexpr const char* kNoGatewayFound = "没有搜索到网关";

}  // namespace tarvex::cli
