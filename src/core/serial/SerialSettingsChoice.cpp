/*
 * Provides the five fixed choice lists of the serial settings dialog and turns list positions into
 * SerialSettings fields and back. The baud, parity and data-bits positions stored here are read by
 * portSettingsFrom against lists in the same order.
 */
#include "SerialSettingsChoice.h"

#include <algorithm>

namespace tarvex::serial {

const std::array<SettingsList, 5>& settingsLists() {
  static const std::array<SettingsList, 5> lists = {{
      {"端口号", {}},
      {"波特率", {"300", "600", "1200", "2400", "4800", "9600", "19200", "115200"}},
      {"校验位", {"无", "奇", "偶", "标记", "空格"}},
      {"数据位 ", {"8", "7", "6", "5"}},
      {"停止位", {"1", "2"}},
  }};
  return lists;
}

std::array<int, 5> settingsSelection(const SerialSettings& s) {
  return {s.SerialPortIndex, s.SerialBaudIndex, s.SerialParityIndex, s.SerialDataBitsIndex, s.SerialStopBitsIndex};
}

void confirmSettings(SerialSettings& s, const std::string& portName, int baud, int parity, int dataBits,
                     int stopBits) {
  // Out-of-range positions count as no selection.
  auto position = [](int index, size_t listIndex) {
    const size_t n = settingsLists()[listIndex].entries.size();
    return index >= 0 && static_cast<size_t>(index) < n ? index : -1;
  };
  if (portName.empty()) {
    s.SerialPortIndex = -1;
  } else {
    // A name already in the list is reused, so typing an existing name never adds a duplicate.
    auto it = std::find(s.SerialPortNames.begin(), s.SerialPortNames.end(), portName);
    if (it == s.SerialPortNames.end()) it = s.SerialPortNames.insert(s.SerialPortNames.end(), portName);
    s.SerialPortIndex = static_cast<int>(it - s.SerialPortNames.begin());
  }
  s.SerialBaudIndex = position(baud, 1);
  s.SerialParityIndex = position(parity, 2);
  s.SerialDataBitsIndex = position(dataBits, 3);
  s.SerialStopBitsIndex = position(stopBits, 4);
  s.SettingsConfirmed = true;
}

}  // namespace tarvex::serial
