/*
 * Supplies the serial download's default checks, and computes subnet 1's Profibus data sizes from
 * its mapped commands.
 */
#include "DownloadChecks.h"

#include <algorithm>

#include "mapping/MemoryMap.h"
#include "mapping/Validation.h"
#include "text/Numbers.h"

namespace tarvex::serial {

ProfibusDataSizes mappedDataSizes(const Configuration& cfg) {
  long long input = commandStatusBytes(cfg), output = 0;
  const CONFIG& s1 = cfg.subnet(1);
  for (int i = 0; i < s1.CommandCount; ++i) {
    const ModbusCommand& m = s1.Commands[static_cast<size_t>(i)];
    const Direction direction = commandDirection(m.FunctionCode);
    if (direction == Direction::None) continue;
    // Each input or output command counts by the end of its mapped area. Ends at or past
    // kOutputAreaStart are measured from it, so an end 32 bytes past it counts as 32.
    long long end = mapAddressValue(m.MapAddress) + atoiText(m.ByteCount);
    if (end >= kOutputAreaStart) end -= kOutputAreaStart;
    long long& size = direction == Direction::Input ? input : output;
    size = std::max(size, end);
  }
  return {static_cast<int>(std::clamp<long long>(input, 0, 0xFFFF)),
          static_cast<int>(std::clamp<long long>(output, 0, 0xFFFF))};
}

DownloadChecks standardDownloadChecks() {
  DownloadChecks checks;
  // Each stage's Verdict is reduced to go or stop.
  checks.firstStage = [](Configuration& cfg, SessionState& state, Prompter& prompter) {
    return SerialFirstStage(cfg, state, prompter) == Verdict::Go;
  };
  checks.buttonPress = [](Configuration& cfg, SessionState& state, Prompter& prompter) {
    return SerialSecondStage(cfg, state, prompter) == Verdict::Go;
  };
  checks.profibusDataSizes = mappedDataSizes;
  return checks;
}

}  // namespace tarvex::serial
