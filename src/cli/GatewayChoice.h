#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "config/SessionState.h"
#include "net/DeviceSearch.h"
#include "prompt/Prompter.h"

namespace tarvex::cli {

// Which gateway an Ethernet command talks to: direct mode on --target, else
// broadcast mode (--broadcast, TARVEX_BROADCAST) and row --pick of the list
// (0: not given, row 1 is taken and named when there are several).
struct GatewayChoice {
  std::string target;
  std::string broadcast;
  int pick = 0;
};

// --target, --broadcast and optionally --pick; returns the --target and --broadcast options.
std::pair<CLI::Option*, CLI::Option*> addGatewayChoiceOptions(CLI::App* cmd, GatewayChoice& c, bool withPick);

// What a search found; portBusy when the local search port could not be bound.
struct SearchOutcome {
  std::vector<net::DiscoveredDevice> devices;
  bool portBusy = false;
};

// Runs the search as the search dialog would and returns its rows.
SearchOutcome searchGateways(SessionState& state, const GatewayChoice& c);

// Why a search gave no rows, for stderr.
std::string noGatewayMessage(const SearchOutcome& outcome);

// Searches and takes the chosen row as the user's click (SelectedModel,
// RemoteConfigAllowed, TargetIp); false, with a message, when there is none.
bool searchAndPick(SessionState& state, const GatewayChoice& c, Prompter& prompter);

// A search row as one tab-separated line, the columns in list order.
std::string searchRowText(const net::DiscoveredDevice& d);

inline constexpr const char* kNoGatewayFound = "没有搜索到网关";

}  // namespace tarvex::cli
