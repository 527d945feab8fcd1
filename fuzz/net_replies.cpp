// Any bytes as a search reply (both modes) and as an upload reply: decoding
// never reads out of bounds, and an accepted upload keeps the record counts
// within their limits.
#include <cstdint>
#include <cstdlib>

#include "config/Configuration.h"
#include "net/ConfigurationMessage.h"
#include "net/SearchReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  using namespace tarvex::net;
  for (auto mode : {SearchMode::Broadcast, SearchMode::Direct}) {
    auto row = decodeSearchReply(bytes, mode, 1);
    if (row && row->MacAddress.size() != 17) std::abort();
  }
  tarvex::Configuration cfg = tarvex::newConfiguration();
  if (decodeConfigurationMessage(bytes, cfg)) {
    for (int n : {1, 2}) {
      const auto& s = cfg.subnet(n);
      for (int k = 0; k < s.CommandCount; ++k) {
        int node = s.Commands[size_t(k)].NodeNumber;
        if (node < 1 || node > s.NodeCount) std::abort();
      }
    }
  }
  return 0;
}
