#pragma once

#include <QTcpSocket>
#include <QUdpSocket>
#include <functional>

class QEventLoop;

#include "transport/Clock.h"
#include "transport/Sockets.h"

namespace tarvex {

// Runs the event loop without user input until done() holds or timeoutMs
// passed: the window keeps painting while the network is awaited, and a click
// made meanwhile is delivered once the wait is over. True when done() held.
bool waitWithEventLoop(const std::function<bool()>& done, int timeoutMs,
                       const std::function<void(QEventLoop& loop)>& connectWakers = {});

// Datagram socket of the dialogs, on the window's thread: its waits run the
// event loop instead of blocking it.
class LoopDatagramSocket : public QObject, public DatagramSocket {
  Q_OBJECT
 public:
  explicit LoopDatagramSocket(QObject* parent = nullptr);
  bool bind(const std::string& localIp, uint16_t port) override;
  void setBroadcast(bool enabled) override;
  bool sendTo(std::string_view data, const std::string& ip, uint16_t port) override;
  std::optional<Datagram> receive(int timeoutMs) override;
  void close() override;

  bool hasPendingDatagram() const { return socket_.hasPendingDatagrams(); }
  // Off: receive() takes only what has already arrived; the caller waits for
  // datagramArrived itself.
  void setWaiting(bool waiting) { waiting_ = waiting; }

 signals:
  void datagramArrived();

 private:
  void applyBroadcast();
  QUdpSocket socket_;
  bool broadcast_ = false;
  bool waiting_ = true;
};

// Stream socket of the transfer dialogs, on the window's thread.
class LoopStreamSocket : public StreamSocket {
 public:
  bool connectTo(const std::string& ip, uint16_t port, int timeoutMs) override;
  bool send(std::string_view data, int timeoutMs) override;
  std::string receive(size_t maxBytes, int timeoutMs) override;
  bool peerClosed() const override;
  void close() override;

 private:
  QTcpSocket socket_;
};

// Pauses that keep the window painting.
class LoopClock : public Clock {
 public:
  int64_t nowMs() override { return system_.nowMs(); }
  void sleepMs(int ms) override;

 private:
  SystemClock system_;
};

}  // namespace tarvex
