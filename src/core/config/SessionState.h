#pragma once

#include <string>
#include <vector>

namespace tarvex {

// PC-side serial settings chosen in "串口配置"; kept for the run only.
struct SerialSettings {
  std::vector<std::string> SerialPortNames;
  int SerialPortIndex = 0;
  int SerialBaudIndex = 6;      // 300 600 1200 2400 4800 9600 19200 115200
  int SerialParityIndex = 0;    // none odd even mark space
  int SerialDataBitsIndex = 0;  // 8 7 6 5
  int SerialStopBitsIndex = 0;  // 1 2
  bool SettingsConfirmed = false;
};

// The gateway chosen for Ethernet transfers; kept for the run only.
struct GatewaySelection {
  std::string TargetIp;
  std::string SelectedModel;
  bool DirectAddress = false;
  bool RemoteConfigAllowed = true;
};

// Process-wide values that are not saved in the file.
struct SessionState {
  bool ConfigChanged = false;
  bool ConfigLoaded = false;
  bool KeepUploadedData = false;
  bool MapConflictFound = false;
  bool MapLimitExceeded = false;
  SerialSettings Serial;
  GatewaySelection Gateway;
  // Where the device search broadcasts; tests and demos point it at loopback.
  std::string BroadcastAddress = "255.255.255.255";
};

}  // namespace tarvex
