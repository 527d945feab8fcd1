#pragma once

#include <string>
#include <vector>

#include "CheckTexts.h"
#include "config/Configuration.h"
#include "config/SessionState.h"
#include "prompt/Prompter.h"

namespace tarvex {

// Go on with the download, or stop it (the failing check has told the user).
enum class Verdict { Go, Stop };

// A required value left unfilled: its field and the text that names it.
struct MissingValue {
  const char* field;
  const char* text;
};
// The unfilled values of a Modbus master subnet, in the order the checks look
// (the pulse time only in pulse output mode).
std::vector<MissingValue> missingSubnetValues(const CONFIG& s);
// The unfilled values of a command; the slave address, when missing, comes first.
std::vector<MissingValue> missingCommandValues(const ModbusCommand& c);
// The download's line for a missing value of subnet `number` or of its command `c`.
std::string missingSubnetText(int number, const MissingValue& missing);
std::string missingCommandText(int number, const ModbusCommand& c, const MissingValue& missing);
// The line for a command whose mapping ends beyond its area.
std::string mapOutOfRangeText(const ModbusCommand& c, bool input);
// A DeviceNet gateway whose input and output sizes together pass 240 bytes.
bool deviceNetBytesTooMany(const Configuration& cfg);
// A Profibus gateway before V3.00 whose input and output sizes differ.
bool profibusBytesDiffer(const Configuration& cfg);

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
