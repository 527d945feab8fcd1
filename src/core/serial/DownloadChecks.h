#pragma once

#include <functional>

#include "BlockCodec.h"
#include "config/Configuration.h"
#include "config/SessionState.h"
#include "prompt/Prompter.h"

namespace tarvex::serial {

// The checks the serial download runs and the sizes it sends, supplied from
// outside the sequence so that tests can replace them.
struct DownloadChecks {
  // On opening the dialog; shows its own findings; false refuses the download.
  std::function<bool(Configuration&, SessionState&, Prompter&)> firstStage;
  // On pressing "下载", before the port is touched; false stops.
  std::function<bool(Configuration&, SessionState&, Prompter&)> buttonPress;
  // Data sizes of subnet 1 for the Profibus block when FeatureV300 is set.
  std::function<ProfibusDataSizes(const Configuration&)> profibusDataSizes;
};

// The checks the program uses.
DownloadChecks standardDownloadChecks();

// Input and output data sizes of subnet 1: the end of the highest mapped
// input command (at least the command status bytes) and of the highest
// output command, measured from 0x4000.
ProfibusDataSizes mappedDataSizes(const Configuration& cfg);

}  // namespace tarvex::serial
