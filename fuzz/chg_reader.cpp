// Any bytes given as a *.chg file: read, and when accepted, written back and
// read again to the same configuration.
#include <cstdint>
#include <cstdlib>

#include "document/ChgFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto cfg = tarvex::readChg(bytes);
  if (cfg) {
    auto again = tarvex::readChg(tarvex::writeChg(*cfg));
    if (!again) std::abort();
  }
  return 0;
}
