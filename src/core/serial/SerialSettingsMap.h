#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "config/SessionState.h"
#include "transport/SerialPort.h"

namespace tarvex::serial {

// The PC-side choices of "串口配置", in list order.
inline constexpr std::array<int, 8> kBaudChoices = {300, 600, 1200, 2400, 4800, 9600, 19200, 115200};
inline constexpr std::array<int, 4> kDataBitsChoices = {8, 7, 6, 5};

// Port name and line settings from the chosen indexes. A negative port index
// is first set to 0; a port index past the list gives an empty name. Data-bits
// index 3 (5 bits) leaves the port's byte size as it is (dataBits 0).
SerialPortSettings portSettingsFrom(SerialSettings& settings);

// A new configuration with its defaults: the port list is refilled from the
// PC's ports and the baud choice goes back to 19200 (115200 for the
// four-subnet gateway, DeviceType 2).
void refillSerialPorts(SerialSettings& settings, std::vector<std::string> ports, int deviceType);

// Index of a value in the choice lists, for the command line.
std::optional<int> baudIndexOf(int baud);
std::optional<int> dataBitsIndexOf(int bits);

// Milliseconds the given bytes need on the line at these settings.
int wireTimeMs(size_t bytes, const SerialPortSettings& settings);

}  // namespace tarvex::serial
