/*
 * Turns decoded DebugRecords into the rows of the monitor list and the text saved for each row.
 * serialRow and ethernetRow fill all the texts once; columns() and saveBlock() only read them. The
 * row's variant chooses the layout: serial rows have four columns and Ethernet rows put the port
 * index first. DebugMonitor::present passes columns() to the view and saveBlock() to the save
 * file.
 */
#include "DebugRow.h"

namespace tarvex {

// For a serial row, an exception shows its code with a description and a timeout shows the
// no-answer text in the data column.
DebugRow serialRow(const DebugRecord& r) {
  DebugRow row;
  row.variant = DebugVariant::Serial;
  row.status = r.status;
  row.statusText = debugStatusText(r.status);
  row.slaveText = std::to_string(r.slave);
  row.startText = std::to_string(r.start);
  if (r.status == kStatusException)
    row.dataText = serialExceptionText(r.exceptionCode);
  else if (r.status == kStatusTimeout)
    row.dataText = kNoAnswerText;
  else
    row.dataText = debugDataText(r.data);
  return row;
}

// The port index is shown 1-based, so portIndex 0 shows "1". A timeout returns early with the
// slave, start and data texts left empty. An exception shows only its bare number, so code 2 shows
// "2".
DebugRow ethernetRow(const DebugRecord& r) {
  DebugRow row;
  row.variant = DebugVariant::Ethernet;
  row.status = r.status;
  row.indexText = std::to_string(r.portIndex + 1);
  row.statusText = debugStatusText(r.status);
  if (r.status == kStatusTimeout) return row;
  row.slaveText = std::to_string(r.slave);
  row.startText = std::to_string(r.start);
  row.dataText = r.status == kStatusException ? std::to_string(r.exceptionCode) : debugDataText(r.data);
  return row;
}

std::vector<std::string> DebugRow::columns() const {
  if (variant == DebugVariant::Serial) return {statusText, slaveText, startText, dataText};
  return {indexText, statusText, slaveText, startText, dataText};
}

// A timeout blanks the index and data lines, so a serial timeout saves its slave and start but not
// the no-answer text. Each block ends with an empty line that separates records.
std::string DebugRow::saveBlock() const {
  const bool timeout = status == kStatusTimeout;
  const bool ethernet = variant == DebugVariant::Ethernet;
  std::string out;
  if (ethernet) out += "串口索引\t" + (timeout ? std::string() : indexText) + "\n";
  out += "状态\t\t" + statusText + "\n";
  out += "从站地址\t" + (ethernet && timeout ? std::string() : slaveText) + "\n";
  out += "起始地址\t" + (ethernet && timeout ? std::string() : startText) + "\n";
  out += "数据 / 异常代码\t" + (timeout ? std::string() : dataText) + "\n\n";
  return out;
}

// The Ethernet index column comes first, so the headers follow the order that columns() returns.
std::vector<DebugColumn> debugColumns(DebugVariant variant) {
  std::vector<DebugColumn> cols;
  if (variant == DebugVariant::Ethernet) cols.push_back({"串口索引", 80});
  cols.insert(cols.end(), {{"状态", 80}, {"从站地址", 80}, {"起始地址", 80}, {"数据 / 异常代码", 300}});
  return cols;
}

}  // namespace tarvex
