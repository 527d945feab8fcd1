#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvex {

enum class SerialParity { None, Odd, Even, Mark, Space };

// Why open() failed: the device, reading its line settings, or applying them.
enum class SerialOpenFailure { CannotOpen, CannotReadSettings, CannotApplySettings };

struct SerialPortSettings {
  std::string portName;  // as the OS gives it: /dev/ttyUSB0, /dev/pts/3, COM3
  int baud = 19200;
  SerialParity parity = SerialParity::None;
  int dataBits = 8;  // 8, 7, 6; 0 leaves the port's byte size as it is
  int stopBits = 1;  // 1 or 2
};

// The PC's serial port as the transfers use it. Bytes travel in std::string.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual bool open(const SerialPortSettings& settings) = 0;
  // The reason of the last failed open().
  virtual SerialOpenFailure openFailure() const { return SerialOpenFailure::CannotOpen; }
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // Drops pending input and output.
  virtual void purge() = 0;
  virtual bool write(std::string_view bytes) = 0;
  virtual size_t bytesWaiting() = 0;
  virtual std::string read(size_t maxBytes) = 0;
  // Blocks until bytes are waiting or timeoutMs passed; true when bytes wait.
  virtual bool waitForReadyRead(int timeoutMs) = 0;
};

}  // namespace tarvex
