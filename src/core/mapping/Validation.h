#pragma once

#include "config/Configuration.h"
#include "config/SessionState.h"
#include "prompt/Prompter.h"

namespace tarvex {

// Go on with the download, or stop it (the failing check has told the user).
enum class Verdict { Go, Stop };

inline constexpr const char* kDownloadIncomplete = "信息配置未完成，请继续完成配置后再下载!";

// Completeness and range checks when the serial download dialog opens (both
// gateway variants). Refreshes subnet 1's byte counts. On Stop it has shown
// its own message, if any; it does NOT show kDownloadIncomplete.
Verdict SerialFirstStage(Configuration& cfg, SessionState& state, Prompter& prompter);

// SerialFirstStage followed, on Stop, by the caller's kDownloadIncomplete:
// what the serial download dialog runs when it opens.
Verdict SerialDownloadOpeningChecks(Configuration& cfg, SessionState& state, Prompter& prompter);

// Pre-checks when "下载" is pressed in the serial download dialog. Reads
// MapConflictFound and MapLimitExceeded; asks Yes/No about them.
Verdict SerialSecondStage(Configuration& cfg, SessionState& state, Prompter& prompter);

// Pre-checks of the TCP download, after its device-model check. Refreshes the
// byte counts of subnets 1 and 2 (what the download then encodes).
Verdict TcpDownloadChecks(Configuration& cfg, SessionState& state, Prompter& prompter);

}  // namespace tarvex
