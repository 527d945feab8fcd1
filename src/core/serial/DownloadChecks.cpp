#include "DownloadChecks.h"

#include <algorithm>

#include "text/Numbers.h"

namespace tarvex::serial {

ProfibusDataSizes mappedDataSizes(const Configuration& cfg) {
  ProfibusDataSizes sizes;
  const CONFIG& s1 = cfg.subnet(1);
  for (int i = 0; i < s1.CommandCount; ++i) {
    const ModbusCommand& m = s1.Commands[static_cast<size_t>(i)];
    const std::string& fc = m.FunctionCode;
    const bool input = fc == "1" || fc == "2" || fc == "3" || fc == "4";
    const bool output = fc == "5" || fc == "6" || fc == "15" || fc == "16";
    if (!input && !output) continue;
    long end = hexText(m.MapAddress) + atoiText(m.ByteCount);
    if (end > 0x3FFF) end -= 0x4000;
    int& size = input ? sizes.input : sizes.output;
    size = static_cast<int>(std::clamp<long>(end, size, 0xFFFF));
  }
  return sizes;
}

DownloadChecks standardDownloadChecks() {
  DownloadChecks checks;
  // PENDING-VALIDATION: the completeness and range checks and the button-press
  // checks come from the mapping code; until they are wired in here both pass.
  checks.firstStage = [](Configuration&, SessionState&, Prompter&) { return true; };
  checks.buttonPress = [](const Configuration&, const SessionState&, Prompter&) { return true; };
  checks.profibusDataSizes = mappedDataSizes;
  return checks;
}

}  // namespace tarvex::serial
