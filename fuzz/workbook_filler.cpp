// Any bytes given as a template workbook: filled without crashing; a filled
// workbook can be filled again.
#include <cstdint>
#include <cstdlib>

#include "export/WorkbookFiller.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<tarvex::CellText> cells = {{tarvex::kSubnetSheet, 2, 1, "1"},
                                               {tarvex::kFieldbusSheet, 2, 3, "19200"}};
  auto filled = tarvex::fillWorkbook(bytes, cells);
  if (filled && !tarvex::fillWorkbook(*filled, cells)) std::abort();
  return 0;
}
