#pragma once

#include <array>
#include <string>
#include <vector>

#include "config/SessionState.h"

namespace tarvex::serial {

// The dialog "串口配置": its title, buttons and the five lists in order.
inline constexpr const char* SettingsTitle = "串口配置";
inline constexpr const char* SettingsOk = "确定";
inline constexpr const char* SettingsCancel = "取消";

struct SettingsList {
  const char* caption;
  std::vector<const char*> entries;  // empty for the port list, which comes from the PC
};
// Port, baud, parity, data bits, stop bits.
const std::array<SettingsList, 5>& settingsLists();

// The positions the dialog shows at opening, in list order.
std::array<int, 5> settingsSelection(const SerialSettings& settings);

// "确定": stores the five positions (-1 where a list has no selection) and
// marks the settings confirmed. A port name typed by hand (a pseudo-terminal
// path, say) that is not in the list is appended to it and chosen; an empty
// name keeps no port selected.
void confirmSettings(SerialSettings& settings, const std::string& portName, int baud, int parity, int dataBits,
                     int stopBits);

}  // namespace tarvex::serial
