/*
 * Implements SerialPort over a QSerialPort member with synchronous reads and writes, plus helpers
 * that list port names. open first closes any port already open, then opens the port and applies
 * its settings, recording in failure_ which stage failed.
 */
#include "QtSerialPort.h"

#include <QSerialPortInfo>

#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#endif

namespace tarvex {
namespace {

// None, and any value not listed, maps to NoParity.
QSerialPort::Parity qtParity(SerialParity p) {
  switch (p) {
    case SerialParity::Odd: return QSerialPort::OddParity;
    case SerialParity::Even: return QSerialPort::EvenParity;
    case SerialParity::Mark: return QSerialPort::MarkParity;
    case SerialParity::Space: return QSerialPort::SpaceParity;
    case SerialParity::None: break;
  }
  return QSerialPort::NoParity;
}

}  // namespace

bool QtSerialPort::open(const SerialPortSettings& s) {
  close();
  port_.setPortName(QString::fromStdString(s.portName));
  if (!port_.open(QIODevice::ReadWrite)) {
    failure_ = SerialOpenFailure::CannotOpen;
    return false;
  }
  // A stopBits of 2 gives two stop bits; any other value gives one.
  bool applied = port_.setBaudRate(s.baud) && port_.setParity(qtParity(s.parity)) &&
                 port_.setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
  // Data bits outside 5..8 are skipped and leave the port's current setting; for example, 9 is not
  // applied.
  if (applied && s.dataBits >= 5 && s.dataBits <= 8)
    applied = port_.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits));
  if (!applied) {
    failure_ = SerialOpenFailure::CannotApplySettings;
    // The port is closed again when a setting fails, so isOpen reports false.
    port_.close();
    return false;
  }
  return true;
}

void QtSerialPort::close() {
  if (port_.isOpen()) port_.close();
}

void QtSerialPort::purge() {
  // clear drops the driver's buffers in both directions, and readAll then discards whatever
  // QSerialPort itself still holds.
  port_.clear(QSerialPort::AllDirections);
  port_.readAll();
}

bool QtSerialPort::write(std::string_view bytes) {
  if (port_.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
    return false;
  // Waits in rounds of up to one second each until everything is flushed; any round that times out
  // returns false.
  while (port_.bytesToWrite() > 0)
    if (!port_.waitForBytesWritten(1000)) return false;
  return true;
}

size_t QtSerialPort::bytesWaiting() {
#ifdef Q_OS_UNIX
  // Bytes still in the OS queue are pulled into the port's buffer first.
  int queued = 0;
  // FIONREAD counts bytes still in the kernel; waitForReadyRead(0) pulls them in so that
  // bytesAvailable includes them.
  if (::ioctl(static_cast<int>(port_.handle()), FIONREAD, &queued) == 0 && queued > 0) port_.waitForReadyRead(0);
#endif
  return static_cast<size_t>(port_.bytesAvailable());
}

std::string QtSerialPort::read(size_t maxBytes) {
  const QByteArray data = port_.read(static_cast<qint64>(maxBytes));
  return std::string(data.constData(), static_cast<size_t>(data.size()));
}

bool QtSerialPort::waitForReadyRead(int timeoutMs) {
  // Returns true at once when data is already buffered, without waiting.
  if (port_.bytesAvailable() > 0) return true;
  return port_.waitForReadyRead(timeoutMs);
}

std::vector<std::string> extraSerialPorts() {
  std::vector<std::string> names;
  // Empty parts between colons are skipped, and each path is trimmed.
  for (const QString& path : qEnvironmentVariable("TARVEX_EXTRA_PORTS").split(':', Qt::SkipEmptyParts))
    names.push_back(path.trimmed().toStdString());
  return names;
}

std::vector<std::string> availableSerialPorts() {
  // The extra ports come first, so a simulated gateway is the one chosen by default.
  std::vector<std::string> names = extraSerialPorts();
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
    // On Windows the short name (COM3) is used; elsewhere the full device path.
    names.push_back(info.portName().toStdString());
#else
    names.push_back(info.systemLocation().toStdString());
#endif
  }
  return names;
}

}  // namespace tarvex
