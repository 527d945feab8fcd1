#pragma once

#include "config/Configuration.h"
#include "config/SessionState.h"
#include "prompt/Prompter.h"

namespace tarvex {

enum class MappingOutcome {
  Cancelled,      // the user did not confirm; nothing changed
  Mapped,         // addresses laid out within the limits
  LimitReported,  // MapLimitExceeded set; the computed addresses are kept
  InvalidProfibusData,  // MapLimitExceeded set; every command kept its previous values
};

inline constexpr const char* kConfirmRemap = "真的要重新计算映射地址吗?";

// The toolbar command "自动计算映射地址": asks kConfirmRemap (OK/Cancel), then
// runs the mapping. The caller rebuilds the tree and the open page afterwards.
MappingOutcome askAndRunAutomaticMapping(Configuration& cfg, SessionState& state, Prompter& prompter);

// The mapping itself, without the confirmation (the CLI's "map").
// Sets ConfigChanged unless the Profibus data is invalid, in which case every
// command keeps the values it had before the run.
MappingOutcome runAutomaticMapping(Configuration& cfg, SessionState& state, Prompter& prompter);

}  // namespace tarvex
