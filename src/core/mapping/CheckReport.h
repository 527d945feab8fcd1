#pragma once

// What a configuration would meet on its way to the gateway, without a
// gateway: every check the serial and (for an Ethernet gateway) the TCP
// download run before they send, then the conflict detection. `tarvex-cli
// check` prints it; a window can list it the same way.

#include <string>
#include <vector>

#include "config/Configuration.h"

namespace tarvex {

// One problem and where it sits: "子网1", "子网1 节点2", "子网1 命令3 (节点-5)",
// "FIELDBUS". `what` is the download's own wording where it has one.
struct CheckFinding {
  std::string where;
  std::string what;
  bool operator==(const CheckFinding&) const = default;
};

struct CheckReport {
  // What the download's checks tell the user, in order, each text once.
  std::vector<std::string> messages;
  // Every problem found, with its subnet, node and command.
  std::vector<CheckFinding> findings;
  // Byte addresses in the conflict colour (input 0x0000.., then output 0x4000..).
  std::vector<int> conflictAddresses;
  // The download would send without a refusal or a question.
  bool passed = true;
};

// The configuration is not changed (the checks run on a copy).
CheckReport checkBeforeDownload(const Configuration& cfg);

// The one-line verdict: "检查通过" or "检查未通过: …" naming what failed.
std::string checkVerdict(const CheckReport& report);

inline constexpr const char* kConflictHeading = "冲突的字节地址:";

}  // namespace tarvex
