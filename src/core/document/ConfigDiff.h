#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "config/Configuration.h"
#include "pages/FieldRef.h"

namespace tarvex {

// One difference between two configurations. The path uses the JSON form's
// names and 0-based indices ("CONFIG[1].Commands[3].MapAddress"); a node or
// command present on one side only is one difference with the whole entry as
// its value and nothing on the other side.
struct ConfigDifference {
  std::string path;
  std::optional<nlohmann::json> before;
  std::optional<nlohmann::json> after;
  // Where the difference lives, to jump to it (1-based as the tree counts);
  // name is empty for a whole entry, the key for the top-level values.
  FieldRef where;
};

// Every difference, in the order of the JSON form: top-level values, FIELDBUS,
// then each subnet's fields, counts, nodes and commands by position.
std::vector<ConfigDifference> diffConfigurations(const Configuration& a, const Configuration& b);

// "path: old → new"; a missing side reads "无".
std::string differenceLine(const ConfigDifference& d);

// [{"path": ..., "old": value or null, "new": value or null}, ...]
nlohmann::json differencesToJson(const std::vector<ConfigDifference>& diffs);

inline constexpr const char* kAbsentValue = "无";

}  // namespace tarvex
