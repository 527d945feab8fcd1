// Any bytes given as the XML of a worksheet part: cells are set when it is
// accepted, and the result is accepted again.
#include <cstdint>
#include <cstdlib>

#include "export/WorksheetCells.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string xml(reinterpret_cast<const char*>(data), size);
  const std::vector<tarvex::CellText> cells = {
      {"", 2, 1, "1"}, {"", 1, 10, "子网"}, {"", 3, 7, ""}, {"", 2, 28, "4000H"}, {"", 1, 1, " _x0041_\x01"}};
  if (tarvex::setWorksheetCells(xml, cells) && !tarvex::setWorksheetCells(xml, cells)) std::abort();
  return 0;
}
