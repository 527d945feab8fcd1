#pragma once

#include <string>

#include "DebugMonitor.h"
#include "config/SessionState.h"
#include "transport/SerialPort.h"

namespace tarvex {

// The monitor over the PC's serial port, at 115200 8N1 whatever the settings say.
class SerialDebugMonitor : public DebugMonitor {
 public:
  SerialDebugMonitor(SerialPort& port, std::string portName, Prompter& prompter, DebugMonitorView& view,
                     Clock& clock);
  bool open() override;
  void tick() override;
  bool send(const std::string& addressText, const std::string& dataText) override;
  void quit() override;

 private:
  // One read of the waiting bytes, at most the record buffer; what lies
  // beyond it cannot belong to a record and is dropped.
  std::string readRecordBytes();
  bool refuse(const char* message);

  SerialPort& port_;
  std::string portName_;
};

// The port the settings choose; a negative index is first set to 0.
std::string debugPortName(SerialSettings& settings);

}  // namespace tarvex
