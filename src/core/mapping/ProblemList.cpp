/*
 * Builds a list of every problem a download of the configuration would refuse, plus each command
 * the conflict view marks red, without stopping at the first one. listProblems picks the Ethernet
 * or the serial rule set by transfer road and then always adds the conflicts. Each check appends
 * to a Collector, which keeps the text, the detail and a page target with a field name.
 * Collector::finish then turns field names into grid rows by building the target page. The checks
 * follow the download checks in Validation.cpp and share their missing-value and text helpers, so
 * entries appear in the order the download looks.
 */
#include "ProblemList.h"

#include <cstdio>

#include "ConflictMap.h"
#include "MemoryMap.h"
#include "Validation.h"
#include "config/OptionWords.h"
#include "net/TransferDispatch.h"
#include "text/Numbers.h"

namespace tarvex {
namespace {

// The comparison is exact, with no trimming, so only the very text of words::NotFilled counts as
// unfilled.
bool unfilled(const std::string& text) { return text == words::NotFilled; }

// Keeps a reference to the configuration, so it must not outlive cfg; finish moves the list out,
// so it is meant to be called once, after every check has added its entries.
class Collector {
 public:
  explicit Collector(const Configuration& cfg) : cfg_(cfg) {}

  // gridRow starts at -1 and only finish fills it in; detail stays empty except for conflict
  // entries.
  void add(std::string text, PageTarget target, std::string_view field, std::string detail = {}) {
    out_.push_back({std::move(text), std::move(detail), {target, field, -1}});
  }

  // Grid rows last, and one page per target: the list is short, pages are not free.
  std::vector<Problem> finish() {
    // The page is rebuilt only when the target changes, so consecutive problems on one page share
    // one build; problems for the same page that are not adjacent cause another build.
    PageTarget built{};
    Page page;
    for (Problem& p : out_) {
      // Problems without a field keep gridRow -1 and never cause a page build.
      if (p.where.field.empty()) continue;
      if (!(built == p.where.target)) {
        page = buildPage(cfg_, p.where.target);
        built = p.where.target;
      }
      // The first row whose field name matches wins; if no row matches, gridRow stays -1.
      for (size_t r = 0; r < page.rows.size(); ++r)
        if (page.rows[r].field.name == p.where.field) {
          p.where.gridRow = static_cast<int>(r);
          break;
        }
    }
    return std::move(out_);
  }

 private:
  const Configuration& cfg_;
  std::vector<Problem> out_;
};

// A subnet page target carries only the subnet number.
PageTarget subnetPage(int n) { return {PageKind::Subnet, n, 0, 0}; }
// Command pages are addressed by subnet, the command's node number and a 1-based command index:
// command i = 0 of subnet 2 becomes {Command, 2, NodeNumber, 1}. i must lie in [0, CommandCount).
PageTarget commandPage(const CONFIG& s, int n, int i) {
  return {PageKind::Command, n, s.Commands[static_cast<size_t>(i)].NodeNumber, i + 1};
}
constexpr PageTarget kFieldbusPage{PageKind::Fieldbus, 0, 0, 0};

// Covers the same five fields as missingCommandValues, so a command passes here exactly when that
// list is empty.
bool commandFilled(const ModbusCommand& c) {
  return !unfilled(c.SlaveAddress) && !unfilled(c.StartAddress) && !unfilled(c.DataCount) &&
         !unfilled(c.MapAddress) && !unfilled(c.BitOffset);
}

// The completion check of one subnet, every missing value in the order the check looks.
void subnetCompletion(const CONFIG& s, int n, Collector& out) {
  // A slave subnet whose slave address is empty yields one incomplete entry and nothing else; this
  // test is for emptiness, not for words::NotFilled.
  if (s.Protocol == words::ModbusSlave && s.SlaveAddress.empty()) {
    out.add(kDownloadIncomplete, subnetPage(n), "SlaveAddress");
    return;
  }
  // Protocols other than Modbus master and slave add nothing here.
  if (s.Protocol != words::ModbusMaster) return;
  // Subnet-level gaps are listed before any command's gaps.
  for (const MissingValue& m : missingSubnetValues(s)) out.add(missingSubnetText(n, m), subnetPage(n), m.field);
  for (int i = 0; i < s.CommandCount; ++i) {
    const ModbusCommand& c = s.Commands[static_cast<size_t>(i)];
    const PageTarget at = commandPage(s, n, i);
    for (const MissingValue& m : missingCommandValues(c)) {
      out.add(missingCommandText(n, c, m), at, m.field);
      // Without a slave address the other lines could not name the node.
      if (std::string_view(m.field) == "SlaveAddress") break;
    }
  }
}

// The end is the map address value plus the byte count, so the byte counts must be refreshed first
// for the end to match the current data count. For example, map address 16 with 8 bytes ends at
// 24.
long long commandEnd(const ModbusCommand& c) { return mapAddressValue(c.MapAddress) + atoiText(c.ByteCount); }

// Follows firstStageSingleSubnet but keeps going after a failure. An unfilled DeviceNet address is
// listed here as an incomplete download, while the download stops on it silently.
void singleSubnetFirstStage(const Configuration& cfg, Collector& out) {
  const FIELDBUS& fb = cfg.Fieldbus;
  if (cfg.kind().isDeviceNet() && unfilled(fb.DeviceNetAddress))
    out.add(kDownloadIncomplete, kFieldbusPage, "DeviceNetAddress");
  if (deviceNetBytesTooMany(cfg)) out.add(kDeviceNetBytesTooMany, kFieldbusPage, "OutputBytes");
  subnetCompletion(cfg.subnet(1), 1, out);
  const auto limits = areaLimits(cfg, LimitRule::SerialDownload);
  // Without limits no command can be measured, so the whole range loop is skipped.
  if (!limits) {
    out.add(kProfibusDataInvalid, kFieldbusPage, "TransactionOrConfigData");
    return;
  }
  // Working on a copy lets the byte counts be refreshed without changing the const configuration.
  CONFIG s1 = cfg.subnet(1);  // the download refreshes the byte counts before it compares
  refreshByteCounts(s1);
  for (int i = 0; i < s1.CommandCount; ++i) {
    const ModbusCommand& c = s1.Commands[static_cast<size_t>(i)];
    const Direction dir = commandDirection(c.FunctionCode);
    // Commands with no direction are skipped. So are master commands with an unfilled field, which
    // the completion check has already listed.
    if (dir == Direction::None || (s1.Protocol == words::ModbusMaster && !commandFilled(c))) continue;
    long long end = commandEnd(c);
    // An end inside the output area is measured from that area's start, so an end of
    // kOutputAreaStart + 10 is compared as 10.
    if (end >= kOutputAreaStart) end -= kOutputAreaStart;
    // Input and output commands are compared against separate limits, and each command adds at
    // most one range entry.
    if (dir == Direction::Input && end > limits->input)
      out.add(mapOutOfRangeText(c, true), commandPage(s1, 1, i), "MapAddress");
    if (dir == Direction::Output && end > limits->output)
      out.add(mapOutOfRangeText(c, false), commandPage(s1, 1, i), "MapAddress");
  }
}

// Unlike the download, which stops at the first node, this lists every node with an unfilled
// address; node pages use a 1-based node index.
void nodeAddresses(const Configuration& cfg, int subnets, Collector& out) {
  for (int n = 1; n <= subnets; ++n) {
    const CONFIG& s = cfg.subnet(n);
    for (int i = 0; i < s.NodeCount; ++i)
      if (notFilled(s.Nodes[static_cast<size_t>(i)].Address))
        out.add(kNodeAddressEmpty, {PageKind::Node, n, i + 1, 0}, "Address");
  }
}

void serialChecks(const Configuration& cfg, Collector& out) {
  // Four-subnet gateways get only the completion check of each subnet, with no range check, as in
  // firstStageFourSubnets.
  if (cfg.kind().isFourSubnet()) {
    for (int n = 1; n <= kSubnetCount; ++n) subnetCompletion(cfg.subnet(n), n, out);
  } else {
    singleSubnetFirstStage(cfg, out);
  }
  if (profibusBytesDiffer(cfg)) out.add(kProfibusBytesDiffer, kFieldbusPage, "OutputBytes");
  nodeAddresses(cfg, kSubnetCount, out);
}

// Only subnets 1 and 2 are checked. Node addresses come first, in the same order as
// TcpDownloadChecks.
void ethernetChecks(const Configuration& cfg, Collector& out) {
  nodeAddresses(cfg, 2, out);
  for (int n = 1; n <= 2; ++n) {
    // A copy, so the byte count refresh does not reach cfg.
    CONFIG s = cfg.subnet(n);
    refreshByteCounts(s);
    for (int i = 0; i < s.CommandCount; ++i) {
      const ModbusCommand& c = s.Commands[static_cast<size_t>(i)];
      const Direction dir = commandDirection(c.FunctionCode);
      const long long end = commandEnd(c);
      // Input ends are compared with kEthernetAreaBytes directly. Output ends still include the
      // output area offset, so their limit is shifted by kOutputAreaStart.
      if ((dir == Direction::Input && end > kEthernetAreaBytes) ||
          (dir == Direction::Output && end > kOutputAreaStart + kEthernetAreaBytes))
        out.add(kMapBeyondLimit, commandPage(s, n, i), "MapAddress");
    }
  }
}

// Formats the low 16 bits as four upper-case hex digits: 300 gives "012C" and -1 gives "FFFF".
// Eight chars hold the four digits and the terminator.
std::string hex4(int a) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(a) & 0xFFFFu);
  return text;
}

// Each entry of the conflict view that covers a red byte; the detail names the entry and its red bytes.
void conflicts(const Configuration& cfg, Collector& out) {
  // The ConflictMap writes its flag into a scratch SessionState, so the session's own
  // MapConflictFound is left as it was; with no conflict nothing is listed.
  SessionState scratch;
  const ConflictMap map(cfg, scratch);
  if (!scratch.MapConflictFound) return;
  for (int index : map.lines()) {
    // first holds the first red address met and last holds the latest one, scanning spans in
    // order. When red bytes are not contiguous, the printed range also covers the bytes between
    // them.
    int first = -1, last = -1;
    for (const ConflictMap::Span& span : map.coveredCells(index))
      for (int a = span.first; a < span.last; ++a) {
        const bool red = (span.output ? map.outputColour(a) : map.inputColour(a)) == MapColour::Conflict;
        if (!red) continue;
        // Output cells are shifted by ConflictMap::kInputBytes into one address space, so output
        // cell 5 prints as kInputBytes + 5.
        const int address = span.output ? ConflictMap::kInputBytes + a : a;
        if (first < 0) first = address;
        last = address;
      }
    // Entries that cover no red byte are left out.
    if (first < 0) continue;
    const ConflictMap::Entry& e = map.entries()[static_cast<size_t>(index)];
    // One byte prints as "0010" and several as "0010-0013".
    const std::string bytes = first == last ? hex4(first) : hex4(first) + "-" + hex4(last);
    // Entries with subnet 0 are put on subnet 1's page under the CommandStatus field.
    if (e.subnet == 0) {
      out.add(kMapConflict, subnetPage(1), "CommandStatus", e.lineText + " " + bytes);
    } else {
      const CONFIG& s = cfg.subnet(e.subnet);
      // e.command is 1-based, while commandPage takes a 0-based index.
      out.add(kMapConflict, commandPage(s, e.subnet, e.command - 1), "MapAddress", e.lineText + " " + bytes);
    }
  }
}

}  // namespace

// Conflicts are added after the download checks, so whenever a download problem exists it comes
// first.
std::vector<Problem> listProblems(const Configuration& cfg) {
  Collector out(cfg);
  if (net::transferRoad(cfg) == net::TransferRoad::Ethernet) ethernetChecks(cfg, out);
  else serialChecks(cfg, out);
  conflicts(cfg, out);
  // finish runs last, so the grid rows are resolved once every entry is in place.
  return out.finish();
}

}  // namespace tarvex
