#pragma once

#include <QSerialPort>
#include <string>
#include <vector>

#include "transport/SerialPort.h"

namespace tarvex {

// The PC's serial port over QSerialPort. A path typed by hand (for example a
// pseudo-terminal such as /dev/pts/4) opens like any listed port.
class QtSerialPort : public SerialPort {
 public:
  bool open(const SerialPortSettings& settings) override;
  SerialOpenFailure openFailure() const override { return failure_; }
  void close() override;
  bool isOpen() const override { return port_.isOpen(); }
  void purge() override;
  bool write(std::string_view bytes) override;
  size_t bytesWaiting() override;
  std::string read(size_t maxBytes) override;
  bool waitForReadyRead(int timeoutMs) override;

 private:
  QSerialPort port_;
  SerialOpenFailure failure_ = SerialOpenFailure::CannotOpen;
};

// Ports the OS does not list, such as a simulated gateway's pseudo-terminal:
// the paths in TARVEX_EXTRA_PORTS, separated by ':'.
std::vector<std::string> extraSerialPorts();
// The extra ports, then the serial ports of the PC as the OS names them
// (/dev/ttyUSB0, COM3).
std::vector<std::string> availableSerialPorts();

}  // namespace tarvex
