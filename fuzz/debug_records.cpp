// Any bytes as a serial record, a datagram from the gateway, a datagram from
// the monitor and serial input of the gateway: decoded without reading past
// them, and what decodes turns into texts and encodes back the same.
#include <cstdint>
#include <cstdlib>

#include "debug/DebugRecord.h"
#include "debug/DebugRow.h"
#include "debug/DebugWire.h"
#include "debug/MemoryWrite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (auto r = tarvex::decodeSerialRecord(bytes)) {
    if (r->status != tarvex::kStatusNothing) {
      (void)tarvex::serialRow(*r).saveBlock();
      auto again = tarvex::decodeSerialRecord(tarvex::encodeSerialRecord(*r));
      if (!again || again->status != r->status || again->slave != r->slave || again->start != r->start) std::abort();
    }
  }
  if (auto r = tarvex::decodeEthernetRecord(bytes)) {
    (void)tarvex::ethernetRow(*r).saveBlock();
    auto again = tarvex::decodeEthernetRecord(tarvex::encodeEthernetRecord(*r));
    if (!again || again->status != r->status || again->portIndex != r->portIndex) std::abort();
  }
  (void)tarvex::parseDebugDatagram(bytes);
  tarvex::SerialDebugRequestReader reader;
  reader.feed(bytes.substr(0, size / 2));
  while (reader.next()) {
  }
  reader.feed(bytes.substr(size / 2));
  while (reader.next()) {
  }
  const size_t cut = size ? data[0] % (size + 1) : 0;
  auto w = tarvex::parseMemoryWrite(std::string(bytes.substr(0, cut)), std::string(bytes.substr(cut)));
  if (w.write && (w.write->address < 0x4000 || w.write->address + w.write->bytes.size() > 0x4070)) std::abort();
  return 0;
}
