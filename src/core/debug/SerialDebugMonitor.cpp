/*
 * Runs the debug monitor over a serial port at a fixed 115200 8N1. open opens and purges the port
 * and starts the timer. Each tick reads one record, shows it unless its status is kStatusNothing,
 * and answers with the one acknowledgement byte. send answers a record with a write command
 * instead, so it stops the timer first, and every refusal shows a message and restarts the timer.
 * quit closes the port and the save file.
 */
#include "SerialDebugMonitor.h"

#include "DebugWire.h"
#include "MemoryWrite.h"
#include "DebugTexts.h"
#include "serial/SerialTexts.h"

namespace tarvex {

namespace texts = debug::texts;

SerialDebugMonitor::SerialDebugMonitor(SerialPort& port, std::string portName, Prompter& prompter,
                                       DebugMonitorView& view, Clock& clock)
    : DebugMonitor(DebugVariant::Serial, prompter, view, clock), port_(port), portName_(std::move(portName)) {}

bool SerialDebugMonitor::open() {
  SerialPortSettings settings;
  settings.portName = portName_;
  settings.baud = kDebugSerialBaud;
  settings.parity = SerialParity::None;
  settings.dataBits = 8;
  settings.stopBits = 1;
  // An empty name is reported as CannotOpen without calling the port.
  if (portName_.empty() || !port_.open(settings)) {
    const SerialOpenFailure failure = portName_.empty() ? SerialOpenFailure::CannotOpen : port_.openFailure();
    prompter_.message(serial::texts::openFailureText(failure, texts::PortOpenFailed));
    return false;
  }
  port_.purge();
  startTimer();
  return true;
}

std::string SerialDebugMonitor::readRecordBytes() {
  std::string bytes = port_.read(kSerialRecordBuffer);
  // Bytes still waiting after the first read are read and thrown away; an empty read ends the
  // loop, so a count that stays positive cannot spin it.
  while (port_.bytesWaiting() > 0)
    if (port_.read(kSerialRecordBuffer).empty()) break;
  return bytes;
}

void SerialDebugMonitor::tick() {
  if (!port_.isOpen()) {
    prompter_.message(texts::PortOpenFailed);
    stopTimer();
    return;
  }
  if (port_.bytesWaiting() == 0) return;
  const auto record = decodeSerialRecord(readRecordBytes());
  if (!record) return;
  if (record->status != kStatusNothing) present(serialRow(*record), Placement::Normal);
  port_.write(std::string_view(&kSerialDebugAck, 1));
}

bool SerialDebugMonitor::refuse(const char* message) {
  prompter_.message(message);
  startTimer();
  return false;
}

bool SerialDebugMonitor::send(const std::string& addressText, const std::string& dataText) {
  stopTimer();
  clock_.sleepMs(100);
  const MemoryWriteInput input = parseMemoryWrite(addressText, dataText);
  if (!input.write) return refuse(input.message.c_str());
  if (!port_.isOpen()) return refuse(texts::PortOpenFailed);
  bool waiting = port_.bytesWaiting() > 0;
  // One immediate check, then up to four 200 ms waits, about 800 ms at most, for the record that
  // the write will answer.
  for (int check = 1; check < 5 && !waiting; ++check) waiting = port_.waitForReadyRead(200) || port_.bytesWaiting() > 0;
  if (!waiting) return refuse(texts::PortReadFailed);
  const std::string bytes = readRecordBytes();
  if (bytes.empty()) return refuse(texts::PortReadFailed);
  const auto record = decodeSerialRecord(bytes);
  if (!record) return refuse(texts::BadRecord);
  if (record->status != kStatusNothing) present(serialRow(*record), Placement::Always);
  const bool written = port_.write(serialDebugWriteCommand(input.write->address, input.write->bytes));
  startTimer();
  return written;
}

void SerialDebugMonitor::quit() {
  stopTimer();
  port_.close();
  closeSaveFile();
}

std::string debugPortName(SerialSettings& settings) {
  // The clamp is written back into settings; an index past the list gives an empty name, which
  // open refuses.
  if (settings.SerialPortIndex < 0) settings.SerialPortIndex = 0;
  const auto index = static_cast<size_t>(settings.SerialPortIndex);
  return index < settings.SerialPortNames.size() ? settings.SerialPortNames[index] : std::string();
}

}  // namespace tarvex
