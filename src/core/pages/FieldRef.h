#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/Configuration.h"

namespace tarvex {

enum class RecordKind { None, Fieldbus, Subnet, Node, Command };

// One text field of the records, named as in the records and the JSON form.
// subnet is 1..4, node and command 1-based within the subnet. The name is a
// view: take it from fieldNames() or a literal.
struct FieldRef {
  RecordKind record = RecordKind::None;
  int subnet = 0;
  int node = 0;
  int command = 0;
  std::string_view name;
  bool operator==(const FieldRef&) const = default;
};

// The stored text of a field; nullptr for an unknown name or an entry
// outside the counts.
std::string* fieldText(Configuration& cfg, const FieldRef& field);
const std::string* fieldText(const Configuration& cfg, const FieldRef& field);

// Where a field lives, as the tool shows it: "FIELDBUS.InputBytes",
// "子网1.Protocol", "子网1.Nodes[2].Address", "子网1.Commands[3].MapAddress".
std::string fieldPath(const FieldRef& field);

// Names of the text fields of each record, in declaration order.
const std::vector<std::string_view>& fieldNames(RecordKind record);

}  // namespace tarvex
