#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "config/Configuration.h"

namespace tarvex {

// The CLI's JSON form of a configuration: keys are the records' field names;
// only used nodes and commands are listed.
nlohmann::json configurationToJson(const Configuration& cfg);
// The same, with the keys in the records' order (what `dump` prints).
nlohmann::ordered_json configurationToOrderedJson(const Configuration& cfg);

// Thrown by configurationFromJson; what() names the offending key.
class JsonFormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds a configuration from the JSON form, refusing missing or unknown keys,
// wrong types and anything that breaks the records' invariants.
Configuration configurationFromJson(const nlohmann::json& j);

}  // namespace tarvex
