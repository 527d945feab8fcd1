/*
 * Walks a configuration page by page, rebuilding each page with buildPage and testing every stored
 * editable value with acceptedText. It also checks the values a command page copies from elsewhere
 * and node addresses used twice, and collects a ValueProblem for each failure. Fieldbus and subnet
 * values equal to those of a fresh configuration of the same kind and flags are not reported. A
 * separate pass reports texts that do not survive a GBK round trip. Helpers turn a FieldRef into
 * its JSON key and a problem into one line of text.
 */
#include "ValueCheck.h"

#include <cstdio>

#include "config/FeatureFlags.h"
#include "config/FunctionCodes.h"
#include "config/OptionWords.h"
#include "pages/CommandRules.h"
#include "pages/PageTexts.h"
#include "pages/RowCheck.h"
#include "pages/TextRules.h"
#include "text/Gbk.h"
#include "text/Numbers.h"
#include "tree/TreeShape.h"

namespace tarvex {
namespace {

std::string hex4(long long v) {
  char buf[16];
  // Upper-case hexadecimal with at least four digits; for example, 511 gives "0x01FF".
  std::snprintf(buf, sizeof buf, "0x%04llX", v);
  return buf;
}

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  // Parts are joined with ", "; an empty list gives an empty text.
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

std::string supportedCodes() {
  std::vector<std::string> codes;
  // Only function codes marked as polled are listed as allowed.
  for (const FunctionCode& c : kFunctionCodes)
    if (c.polled()) codes.push_back(std::to_string(c.code));
  return join(codes);
}

// The same kind and flags, as a new configuration has them.
Configuration defaultsOf(const Configuration& cfg) {
  Configuration d;
  d.DeviceType = cfg.DeviceType;
  // Kind and feature flags are set before ResetConfiguration runs, and the bus type is derived
  // from the kind after it.
  for (const auto& flag : featureFlags()) d.*flag.second = cfg.*flag.second;
  ResetConfiguration(d);
  d.Fieldbus.BusType = busTypeForDeviceType(d.DeviceType);
  return d;
}

class Checker {
 public:
  explicit Checker(const Configuration& cfg) : cfg_(cfg), defaults_(defaultsOf(cfg)) {}

  std::vector<ValueProblem> run() {
    page({PageKind::Fieldbus, 0, 0, 0});
    // Only used subnets are checked, and node and command pages only under a Modbus-master subnet.
    for (int s = 1; s <= cfg_.usedSubnetCount(); ++s) {
      page({PageKind::Subnet, s, 0, 0});
      const CONFIG& sub = cfg_.subnet(s);
      if (sub.Protocol != words::ModbusMaster) continue;
      for (int n = 1; n <= sub.NodeCount; ++n) {
        page({PageKind::Node, s, n, 0});
        // Only addresses in exact form are tested for duplicates; with nodes 1 and 2 both at "5",
        // each is reported once.
        const std::optional<long long> a = exactDecimal(sub.Nodes[static_cast<size_t>(n - 1)].Address);
        if (a && duplicateNodeAddress(cfg_, s, n, *a))
          add({RecordKind::Node, s, n, 0, "Address"}, pagetext::NodeAddress, decimalText(*a), "0～247, 子网内不重复");
      }
      for (int m = 1; m <= sub.CommandCount; ++m) {
        page({PageKind::Command, s, 0, m});
        copiedValues(s, m);
      }
    }
    return std::move(problems_);
  }

 private:
  void add(const FieldRef& f, const std::string& caption, const std::string& value, std::string allowed) {
    problems_.push_back({f, caption, value, std::move(allowed)});
  }

  bool isDefault(const Row& row, const std::string& value) const {
    // Only fieldbus and subnet rows are excused for holding default values; node and command
    // values get no such pass.
    if (row.field.record != RecordKind::Fieldbus && row.field.record != RecordKind::Subnet) return false;
    const std::string* d = fieldText(defaults_, row.field);
    return d && *d == value;
  }

  void page(const PageTarget& target) {
    for (const Row& row : buildPage(cfg_, target).rows) {
      // Caption and Info rows are skipped, since the user cannot enter values in them.
      if (row.kind != RowKind::Text && row.kind != RowKind::Choice) continue;
      const std::string* value = fieldText(cfg_, row.field);
      if (!value || isDefault(row, *value)) continue;
      // A not-filled text counts as accepted; a choice gets no such pass.
      if (row.kind == RowKind::Text && notFilled(*value)) continue;
      if (!acceptedText(cfg_, row, *value)) add(row.field, row.caption, *value, allowedText(row));
    }
  }

  // Values the command page does not take from the user but from elsewhere.
  void copiedValues(int s, int m) {
    const CONFIG& sub = cfg_.subnet(s);
    const ModbusCommand& c = sub.Commands[static_cast<size_t>(m - 1)];
    const FieldRef at{RecordKind::Command, s, 0, m, ""};
    auto field = [&at](std::string_view name) {
      FieldRef f = at;
      f.name = name;
      return f;
    };
    if (!isSupportedFunctionCode(c.FunctionCode))
      add(field("FunctionCode"), pagetext::FunctionCode, c.FunctionCode, supportedCodes());
    // A stale SlaveAddress copy is reported with the node's current Address as the allowed value.
    if (c.NodeNumber >= 1 && c.NodeNumber <= sub.NodeCount) {
      const std::string& node = sub.Nodes[static_cast<size_t>(c.NodeNumber - 1)].Address;
      if (c.SlaveAddress != node) add(field("SlaveAddress"), pagetext::NodeAddress, c.SlaveAddress, node);
    }
    // When dataCountRange gives nothing for the function code, only "1" is allowed as the count.
    if (!dataCountRange(cfg_, c.FunctionCode) && c.DataCount != "1")
      add(field("DataCount"), pagetext::DataCount, c.DataCount, "1");
  }

  const Configuration& cfg_;
  const Configuration defaults_;
  std::vector<ValueProblem> problems_;
};

}  // namespace

std::vector<ValueProblem> checkPageValues(const Configuration& cfg) { return Checker(cfg).run(); }

std::vector<ValueProblem> textsGbkCannotHold(const Configuration& cfg) {
  std::vector<ValueProblem> out;
  auto look = [&](const FieldRef& f) {
    const std::string* text = fieldText(cfg, f);
    // A text that changes after encoding to GBK and decoding again holds a character GBK lacks.
    if (text && gbkToUtf8(utf8ToGbk(*text)) != *text)
      out.push_back({f, "", *text, "GBK 能表示的字符", "含有 GBK 无法表示的字符，文件中将存为 \"?\""});
  };
  for (std::string_view name : fieldNames(RecordKind::Fieldbus)) look({RecordKind::Fieldbus, 0, 0, 0, name});
  // All kSubnetCount subnets are scanned here, used or not, unlike checkPageValues.
  for (int s = 1; s <= kSubnetCount; ++s) {
    const CONFIG& sub = cfg.subnet(s);
    for (std::string_view name : fieldNames(RecordKind::Subnet)) look({RecordKind::Subnet, s, 0, 0, name});
    for (int n = 1; n <= sub.NodeCount; ++n)
      for (std::string_view name : fieldNames(RecordKind::Node)) look({RecordKind::Node, s, n, 0, name});
    for (int m = 1; m <= sub.CommandCount; ++m)
      for (std::string_view name : fieldNames(RecordKind::Command)) look({RecordKind::Command, s, 0, m, name});
  }
  return out;
}

std::string jsonKey(const FieldRef& f) {
  const std::string name(f.name);
  // Keys count arrays from 0 while FieldRef counts from 1; for example, subnet 1, command 3 gives
  // "CONFIG[0].Commands[2]".
  const std::string subnet = "CONFIG[" + std::to_string(f.subnet - 1) + "]";
  switch (f.record) {
    case RecordKind::Fieldbus: return "FIELDBUS." + name;
    case RecordKind::Subnet: return subnet + "." + name;
    case RecordKind::Node: return subnet + ".Nodes[" + std::to_string(f.node - 1) + "]." + name;
    case RecordKind::Command: return subnet + ".Commands[" + std::to_string(f.command - 1) + "]." + name;
    default: return name;
  }
}

std::string problemText(const ValueProblem& p) {
  const FieldRef& f = p.field;
  std::string where;
  // Fieldbus and None records get no subnet prefix; node and command records add their own numbers
  // after the subnet.
  if (f.record != RecordKind::Fieldbus && f.record != RecordKind::None) where = "子网" + std::to_string(f.subnet);
  if (f.record == RecordKind::Node) where += " 节点" + std::to_string(f.node);
  if (f.record == RecordKind::Command) where += " 命令" + std::to_string(f.command);
  // A problem without a caption, as the GBK pass creates them, falls back to the field name.
  const std::string caption = p.caption.empty() ? std::string(f.name) : p.caption;
  where += (where.empty() ? "" : " ") + caption;
  return jsonKey(f) + " (" + where + ") = \"" + p.value + "\": " + p.reason + "; 允许: " + p.allowed;
}

std::string allowedText(const Row& row) {
  // A choice list takes precedence over any text rule.
  if (!row.choices.empty()) return join(row.choices);
  switch (row.rule) {
    case TextRule::DottedAddress: return "0.0.0.0～255.255.255.255";
    case TextRule::ProfibusData: return "最多8个字节，如 D1 E1";
    case TextRule::MapAddress: {
      std::vector<std::string> areas;
      for (const ValueRange& a : row.areas) areas.push_back(hex4(a.min) + "～" + hex4(a.max));
      return join(areas);
    }
    default: break;
  }
  if (!row.range) return {};
  // A range without an upper bound prints open; for example, min 1 gives "1～".
  return decimalText(row.range->min) + "～" + (row.range->hasMax ? decimalText(row.range->max) : std::string());
}

}  // namespace tarvex
