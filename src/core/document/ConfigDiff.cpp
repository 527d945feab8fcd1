/*
 * Compares two configurations field by field. Each difference gets a JSON-form path, both values,
 * and a FieldRef used to jump to it. Differ visits the top-level values, the fieldbus record and
 * each subnet in the JSON form's order, appending to out_; run() returns that list. Text fields
 * are reached by name through fieldNames and fieldText, so what gets compared follows those lists.
 * differenceLine and differencesToJson then render the list for display or output.
 */
#include "ConfigDiff.h"

#include <utility>

#include "config/FeatureFlags.h"

namespace tarvex {
namespace {

using json = nlohmann::json;

// Callers count from 1 and pass i - 1, so command 4 of subnet 2 becomes "CONFIG[1].Commands[3]".
std::string indexed(const std::string& base, const char* list, int zeroBased) {
  return base + "." + list + "[" + std::to_string(zeroBased) + "]";
}

json nodeJson(const NodeEntry& n) { return {{"Address", n.Address}, {"Name", n.Name}}; }

// command is 1-based, as FieldRef counts. The whole entry becomes one value when the other
// configuration lacks that command.
json commandJson(const Configuration& cfg, int subnet, int command) {
  json m = json::object();
  for (std::string_view name : fieldNames(RecordKind::Command))
    m[std::string(name)] = *fieldText(cfg, {RecordKind::Command, subnet, 0, command, name});
  m["NodeNumber"] = cfg.subnet(subnet).Commands[static_cast<size_t>(command - 1)].NodeNumber;
  return m;
}

class Differ {
 public:
  Differ(const Configuration& a, const Configuration& b) : a_(a), b_(b) {}

  std::vector<ConfigDifference> run() {
    value("DeviceType", a_.DeviceType, b_.DeviceType, {RecordKind::None, 0, 0, 0, "DeviceType"});
    value("FileVersion", a_.FileVersion, b_.FileVersion, {RecordKind::None, 0, 0, 0, "FileVersion"});
    for (const auto& [name, member] : featureFlags())
      value(name, a_.*member, b_.*member, {RecordKind::None, 0, 0, 0, name});
    texts("FIELDBUS", {RecordKind::Fieldbus, 0, 0, 0, {}});
    for (int n = 1; n <= kSubnetCount; ++n) subnet(n);
    // out_ is moved out; diffConfigurations builds a fresh Differ for every comparison.
    return std::move(out_);
  }

 private:
  template <class T>
  void value(const std::string& path, const T& x, const T& y, FieldRef where) {
    // Equal values add nothing. Unequal ones are stored as JSON values, so ints, bools and texts
    // share one list.
    if (x != y) out_.push_back({path, json(x), json(y), where});
  }

  // Every text field of one record; the record kind and indices come in `at`.
  void texts(const std::string& base, FieldRef at) {
    // at is taken by value, so setting its name for each field leaves the caller's FieldRef
    // unchanged.
    for (std::string_view name : fieldNames(at.record)) {
      at.name = name;
      value(base + "." + std::string(name), *fieldText(a_, at), *fieldText(b_, at), at);
    }
  }

  void subnet(int n) {
    const std::string base = "CONFIG[" + std::to_string(n - 1) + "]";
    const CONFIG& sa = a_.subnet(n);
    const CONFIG& sb = b_.subnet(n);
    texts(base, {RecordKind::Subnet, n, 0, 0, {}});
    value(base + ".NodeCount", int(sa.NodeCount), int(sb.NodeCount), {RecordKind::Subnet, n, 0, 0, "NodeCount"});
    value(base + ".CommandCount", int(sa.CommandCount), int(sb.CommandCount),
          {RecordKind::Subnet, n, 0, 0, "CommandCount"});

    // Example: with 3 nodes in a and 1 in b, node 1 is compared field by field. Nodes 2 and 3
    // become one difference each, with the whole entry as before and no after.
    for (int i = 1; i <= std::max(int(sa.NodeCount), int(sb.NodeCount)); ++i) {
      const std::string path = indexed(base, "Nodes", i - 1);
      const FieldRef entry{RecordKind::Node, n, i, 0, {}};
      const bool inA = i <= sa.NodeCount, inB = i <= sb.NodeCount;
      if (inA && inB) texts(path, entry);
      else if (inA) out_.push_back({path, nodeJson(sa.Nodes[static_cast<size_t>(i - 1)]), std::nullopt, entry});
      else out_.push_back({path, std::nullopt, nodeJson(sb.Nodes[static_cast<size_t>(i - 1)]), entry});
    }
    for (int i = 1; i <= std::max(int(sa.CommandCount), int(sb.CommandCount)); ++i) {
      const std::string path = indexed(base, "Commands", i - 1);
      const FieldRef entry{RecordKind::Command, n, 0, i, {}};
      const bool inA = i <= sa.CommandCount, inB = i <= sb.CommandCount;
      if (inA && inB) {
        texts(path, entry);
        // NodeNumber is not among the command's text fields, so it is compared separately under
        // its own name.
        FieldRef number = entry;
        number.name = "NodeNumber";
        value(path + ".NodeNumber", sa.Commands[static_cast<size_t>(i - 1)].NodeNumber,
              sb.Commands[static_cast<size_t>(i - 1)].NodeNumber, number);
      } else if (inA) {
        out_.push_back({path, commandJson(a_, n, i), std::nullopt, entry});
      } else {
        out_.push_back({path, std::nullopt, commandJson(b_, n, i), entry});
      }
    }
  }

  const Configuration& a_;
  const Configuration& b_;
  std::vector<ConfigDifference> out_;
};

// error_handler_t::replace puts U+FFFD in place of invalid UTF-8 rather than letting dump throw. A
// missing side prints kAbsentValue.
std::string shown(const std::optional<json>& v) {
  // Texts keep their characters as they are (no \u escapes) so that Chinese names stay readable.
  return v ? v->dump(-1, ' ', false, json::error_handler_t::replace) : kAbsentValue;
}

}  // namespace

std::vector<ConfigDifference> diffConfigurations(const Configuration& a, const Configuration& b) {
  return Differ(a, b).run();
}

std::string differenceLine(const ConfigDifference& d) {
  return d.path + ": " + shown(d.before) + " → " + shown(d.after);
}

json differencesToJson(const std::vector<ConfigDifference>& diffs) {
  json list = json::array();
  for (const ConfigDifference& d : diffs)
    list.push_back({{"path", d.path}, {"old", d.before ? *d.before : json(nullptr)},
                    {"new", d.after ? *d.after : json(nullptr)}});
  return list;
}

}  // namespace tarvex
