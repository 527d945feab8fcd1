#pragma once

#include <QHostAddress>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <QUdpSocket>

#include "DebugTransactions.h"
#include "SimGateway.h"
#include "debug/DebugWire.h"

namespace tarvex::sim {

// UDP 18802: after the start datagram one record per transaction, the next
// once the previous was acknowledged (or a memory write took its place),
// until the stop datagram.
class EthernetDebugStream : public QObject {
 public:
  EthernetDebugStream(SimGateway& gateway, QObject* parent);
  bool listen(const QString& address);
  std::string errorText() const { return socket_.errorString().toStdString(); }

 private:
  void onReadyRead();
  void sendNext();

  const SimOptions& options_;
  DebugTransactions transactions_;
  QUdpSocket socket_;
  QHostAddress peer_;
  quint16 peerPort_ = 0;
  bool streaming_ = false;
};

// The serial port in debug mode (115200 8N1): one record per transaction,
// the next after the acknowledgement byte or a write command. A record left
// unacknowledged for half a second is followed by the next one, so a monitor that
// opens late (and drops what was waiting) still gets the stream.
class SerialDebugStream : public QObject {
 public:
  // fd: the open serial device or pseudo-terminal master; not taken over.
  SerialDebugStream(SimGateway& gateway, int fd, QObject* parent);

 private:
  void onReadable();
  void sendNext();

  const SimOptions& options_;
  int fd_;
  DebugTransactions transactions_;
  SerialDebugRequestReader reader_;
  QSocketNotifier notifier_;
  QTimer unanswered_;
};

// Starts UDP 18802 on the gateway's bound address; prints why when it cannot.
bool startEthernetDebugStream(SimGateway& gateway, QObject* parent);
// Streams on the given serial file descriptor, setting it to 115200 8N1.
void startSerialDebugStream(SimGateway& gateway, int fd, QObject* parent);

// Pause between a transaction and the next, as a gateway polls its slaves.
inline constexpr int kSimPollGapMs = 20;
inline constexpr int kSimUnansweredMs = 500;

}  // namespace tarvex::sim
