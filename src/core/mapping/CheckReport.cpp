/*
 * Runs every pre-download check on a copy of the configuration and gathers what it would say,
 * without a gateway. checkBeforeDownload passes the serial and TCP check stages a Collector, which
 * records each message once and declines every question. It then builds a ConflictMap over the
 * original to find conflicting bytes. Finder walks the configuration again and ties each problem
 * to a subnet, node or command. checkVerdict condenses the resulting report into one line.
 */
#include "CheckReport.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "ConflictMap.h"
#include "MemoryMap.h"
#include "Validation.h"
#include "config/FunctionCodes.h"
#include "config/OptionWords.h"
#include "prompt/Prompter.h"
#include "text/Numbers.h"

namespace tarvex {
namespace {

// Keeps each text once and answers every question No, as a download without
// --yes would.
class Collector : public Prompter {
 public:
  explicit Collector(std::vector<std::string>& out) : out_(out) {}
  void message(const std::string& text) override { keep(text); }
  bool askYesNo(const std::string& text) override { keep(text); return false; }
  bool askOkCancel(const std::string& text) override { keep(text); return false; }

 private:
  // The linear search keeps texts in first-seen order, and a repeated text is dropped.
  void keep(const std::string& text) {
    if (std::find(out_.begin(), out_.end(), text) == out_.end()) out_.push_back(text);
  }
  std::vector<std::string>& out_;
};

std::string subnetName(int s) { return "子网" + std::to_string(s); }

// m is 1-based. The node part appears only when NodeNumber is at least 1. A function code that is
// not in the polled table is shown by its raw text.
std::string commandPlace(const CONFIG& sub, int s, int m) {
  const ModbusCommand& c = sub.Commands[static_cast<size_t>(m - 1)];
  std::string where = subnetName(s);
  if (c.NodeNumber >= 1) where += " 节点" + std::to_string(c.NodeNumber);
  where += " 命令" + std::to_string(m);
  const FunctionCode* f = findPolledFunctionCode(c.FunctionCode);
  where += f ? " (" + f->choiceText() + ")" : " (功能码 " + c.FunctionCode + ")";
  return where;
}

// Gives at least four upper-case hex digits, so 0x4001 gives "4001". buf holds eight digits plus
// the terminator, so a larger value only makes the text wider.
std::string hex4(int v) {
  char buf[9];  // room for any unsigned in hex
  std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(v));
  return buf;
}

class Finder {
 public:
  Finder(const Configuration& cfg, std::vector<CheckFinding>& out) : cfg_(cfg), out_(out) {}

  // The checks run in a fixed order, and findings are listed in that order. Completeness covers
  // all four subnets only on a four-subnet gateway. Node addresses are checked on every subnet.
  // The serial range check runs only when the gateway is not four-subnet, and the TCP range check
  // only for Ethernet.
  void run(const std::vector<int>& conflicts) {
    fieldbus();
    const int complete = cfg_.kind().isFourSubnet() ? 4 : 1;
    for (int s = 1; s <= complete; ++s) completeness(s);
    for (int s = 1; s <= kSubnetCount; ++s) nodeAddresses(s);
    if (!cfg_.kind().isFourSubnet()) serialRanges();
    if (cfg_.kind().isEthernet()) tcpRanges();
    conflictingCommands(conflicts);
  }

 private:
  // Findings that match in both place and text are kept once, in first-seen order.
  void add(std::string where, std::string what) {
    CheckFinding f{std::move(where), std::move(what)};
    if (std::find(out_.begin(), out_.end(), f) == out_.end()) out_.push_back(std::move(f));
  }

  void fieldbus() {
    const FIELDBUS& fb = cfg_.Fieldbus;
    const GatewayKind kind = cfg_.kind();
    if (kind.isDeviceNet() && notFilled(fb.DeviceNetAddress)) add("FIELDBUS", "DeviceNet地址未填");
    if (deviceNetBytesTooMany(cfg_)) add("FIELDBUS", kDeviceNetBytesTooMany);
    if (profibusBytesDiffer(cfg_)) add("FIELDBUS", kProfibusBytesDiffer);
    // Uses the serial download's limit rule. A nullopt from areaLimits means the Profibus
    // configuration data could not be decoded.
    if (!kind.isFourSubnet() && !areaLimits(cfg_, LimitRule::SerialDownload)) add("FIELDBUS", kProfibusDataInvalid);
  }

  void completeness(int s) {
    const CONFIG& sub = cfg_.subnet(s);
    // A slave only needs its own address; the remaining completeness checks apply to masters only.
    if (sub.Protocol == words::ModbusSlave && sub.SlaveAddress.empty()) add(subnetName(s), "从站地址未填");
    if (sub.Protocol != words::ModbusMaster) return;
    for (const MissingValue& missing : missingSubnetValues(sub)) add(subnetName(s), missing.text);
    for (int m = 1; m <= sub.CommandCount; ++m)
      for (const MissingValue& missing : missingCommandValues(sub.Commands[static_cast<size_t>(m - 1)]))
        add(commandPlace(sub, s, m), missing.text);
  }

  void nodeAddresses(int s) {
    const CONFIG& sub = cfg_.subnet(s);
    for (int n = 1; n <= sub.NodeCount; ++n)
      if (notFilled(sub.Nodes[static_cast<size_t>(n - 1)].Address))
        add(subnetName(s) + " 节点" + std::to_string(n), kNodeAddressEmpty);
  }

  // Works on a copy whose ByteCount is recomputed from DataCount, so the range test uses current
  // lengths rather than the stored ByteCount text. If the limits cannot be computed, the check
  // returns without findings.
  void serialRanges() {
    Configuration copy = cfg_;
    refreshByteCounts(copy.subnet(1));
    const auto limits = areaLimits(copy, LimitRule::SerialDownload);
    if (!limits) return;
    const CONFIG& s1 = copy.subnet(1);
    for (int m = 1; m <= s1.CommandCount; ++m) {
      const ModbusCommand& c = s1.Commands[static_cast<size_t>(m - 1)];
      const Direction dir = commandDirection(c.FunctionCode);
      long long end = mapAddressValue(c.MapAddress) + atoiText(c.ByteCount);
      // Output addresses are made relative to the output area. For example, an output command at
      // 0x4000 with 10 bytes ends at 0x400A, becomes 10 and is compared with limits->output.
      if (end >= kOutputAreaStart) end -= kOutputAreaStart;
      if (dir == Direction::Input && end > limits->input) add(commandPlace(s1, 1, m), "输入命令的映射地址超出范围!");
      if (dir == Direction::Output && end > limits->output) add(commandPlace(s1, 1, m), "输出命令的映射地址超出范围!");
    }
  }

  // Only subnets 1 and 2 are checked. Each is copied, so refreshing its byte counts leaves the
  // configuration alone. Input commands may end at byte 512, output commands at 0x4000 + 512.
  void tcpRanges() {
    for (int s = 1; s <= 2; ++s) {
      CONFIG sub = cfg_.subnet(s);
      refreshByteCounts(sub);
      for (int m = 1; m <= sub.CommandCount; ++m) {
        const ModbusCommand& c = sub.Commands[static_cast<size_t>(m - 1)];
        const Direction dir = commandDirection(c.FunctionCode);
        const long long end = mapAddressValue(c.MapAddress) + atoiText(c.ByteCount);
        if ((dir == Direction::Input && end > kEthernetAreaBytes) ||
            (dir == Direction::Output && end > kOutputAreaStart + kEthernetAreaBytes))
          add(commandPlace(sub, s, m), kMapBeyondLimit);
      }
    }
  }

  // Each entry of the conflict view that covers a conflicting byte.
  void conflictingCommands(const std::vector<int>& conflicts) {
    if (conflicts.empty()) return;
    const std::set<int> bad(conflicts.begin(), conflicts.end());
    // A throwaway SessionState is used because the ConflictMap constructor clears and sets
    // MapConflictFound.
    SessionState scratch;
    const ConflictMap map(cfg_, scratch);
    for (int i : map.lines()) {
      int first = -1, last = -1;
      for (const ConflictMap::Span& span : map.coveredCells(i))
        for (int a = span.first; a < span.last; ++a) {
          // Output spans count from the output grid, so they are shifted by 0x4000 to match the
          // addresses in conflicts.
          const int address = span.output ? ConflictMap::kInputBytes + a : a;
          if (!bad.count(address)) continue;
          if (first < 0) first = address;
          last = address;
        }
      if (first < 0) continue;
      const ConflictMap::Entry& e = map.entries()[static_cast<size_t>(i)];
      const std::string where = e.subnet == 0 ? std::string("Modbus命令状态")
                                              : commandPlace(cfg_.subnet(e.subnet), e.subnet, e.command);
      // Reports the first and last conflicting byte the entry covers, e.g. "(4000～4003)", or a
      // single address when they coincide. The bytes between them need not all conflict.
      add(where, "内存映射有冲突 (" + hex4(first) + (last != first ? "～" + hex4(last) : "") + ")");
    }
  }

  const Configuration& cfg_;
  std::vector<CheckFinding>& out_;
};

}  // namespace

CheckReport checkBeforeDownload(const Configuration& original) {
  CheckReport report;
  // The checks take a mutable configuration, so they run on a copy and the caller's configuration
  // stays untouched.
  Configuration cfg = original;
  SessionState state;
  Collector prompter(report.messages);
  // The stages in the order the downloads run them; each one is run so that
  // every refusal is seen, not only the first.
  bool go = SerialDownloadOpeningChecks(cfg, state, prompter) == Verdict::Go;
  // The stage call sits on the left of &&, so it still runs when go is already false. Swapping the
  // operands would short-circuit it.
  go = (SerialSecondStage(cfg, state, prompter) == Verdict::Go) && go;
  if (cfg.kind().isEthernet()) go = (TcpDownloadChecks(cfg, state, prompter) == Verdict::Go) && go;

  // Built from the original rather than the copy the checks received. Building it is what sets
  // state.MapConflictFound.
  const ConflictMap map(original, state);
  report.conflictAddresses = map.conflictAddresses();
  if (state.MapConflictFound) report.messages.push_back(kMapConflict);
  report.passed = go && !state.MapConflictFound;
  // Findings are collected after passed is fixed, so they describe the problems but never change
  // the verdict.
  Finder(original, report.findings).run(report.conflictAddresses);
  return report;
}

// Only the first line of each finding or message is used, and duplicates are dropped. Messages are
// consulted only when there are no findings. At most three parts are shown; with five, the text
// ends "; 另有 2 处".
std::string checkVerdict(const CheckReport& report) {
  if (report.passed) return "检查通过";
  std::vector<std::string> parts;
  auto note = [&parts](const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    if (std::find(parts.begin(), parts.end(), line) == parts.end()) parts.push_back(line);
  };
  for (const CheckFinding& f : report.findings) note(f.where + ": " + f.what);
  if (parts.empty())
    for (const std::string& m : report.messages) note(m);
  std::string out = "检查未通过: ";
  const size_t shown = std::min<size_t>(parts.size(), 3);
  for (size_t i = 0; i < shown; ++i) out += (i ? "; " : "") + parts[i];
  if (parts.size() > shown) out += "; 另有 " + std::to_string(parts.size() - shown) + " 处";
  return out;
}

}  // namespace tarvex
