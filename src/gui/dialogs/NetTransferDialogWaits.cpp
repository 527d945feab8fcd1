/*
 * Qt-backed socket and clock adapters whose waits spin a local event loop through
 * waitWithEventLoop instead of blocking the window's thread. Each wait connects the socket's
 * signals to quit the loop, checks its condition again and gives up at a fixed deadline. The
 * datagram socket sets SO_BROADCAST on its descriptor itself and can leave waiting to its caller
 * through datagramArrived.
 */
#include "NetTransferDialogWaits.h"

#include <sys/socket.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkDatagram>
#include <QTimer>

namespace tarvex {
namespace {

QHostAddress hostAddress(const std::string& ip) {
  // An empty IP binds to any IPv4 address.
  return ip.empty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(QString::fromStdString(ip));
}

}  // namespace

bool waitWithEventLoop(const std::function<bool()>& done, int timeoutMs,
                       const std::function<void(QEventLoop& loop)>& connectWakers) {
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  // The timer ends the loop at the deadline, and the wakers end it earlier. Each time the loop
  // ends, done() is checked again.
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  if (connectWakers) connectWakers(loop);
  // The deadline is fixed once, so wakeups do not extend the total. With timeoutMs 1000, a wake at
  // 300 ms restarts the timer with about 700 ms.
  const QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    timer.start(int(deadline.remainingTime()));
    // User input is held back until the wait ends, then delivered.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  return true;
}

LoopDatagramSocket::LoopDatagramSocket(QObject* parent) : QObject(parent) {
  // Every readyRead is forwarded as datagramArrived for the socket's whole life.
  connect(&socket_, &QUdpSocket::readyRead, this, &LoopDatagramSocket::datagramArrived);
}

bool LoopDatagramSocket::bind(const std::string& localIp, uint16_t port) {
  // No address sharing: a taken port makes the bind fail instead of
  // splitting the answers between two sockets.
  if (!socket_.bind(hostAddress(localIp), port, QAbstractSocket::DontShareAddress)) return false;
  // A broadcast choice made before binding takes effect now that a descriptor exists.
  applyBroadcast();
  return true;
}

void LoopDatagramSocket::setBroadcast(bool enabled) {
  broadcast_ = enabled;
  applyBroadcast();
}

void LoopDatagramSocket::applyBroadcast() {
  const qintptr fd = socket_.socketDescriptor();
  // Before bind there is no descriptor. The choice is only stored, and bind applies it.
  if (fd < 0) return;
  const int on = broadcast_ ? 1 : 0;
  ::setsockopt(int(fd), SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
}

bool LoopDatagramSocket::sendTo(std::string_view data, const std::string& ip, uint16_t port) {
  const QHostAddress to(QString::fromStdString(ip));
  // An unparsable address or an unbound socket sends nothing.
  if (to.isNull() || socket_.state() != QAbstractSocket::BoundState) return false;
  // A datagram written only in part counts as failure.
  return socket_.writeDatagram(data.data(), qint64(data.size()), to, port) == qint64(data.size());
}

std::optional<Datagram> LoopDatagramSocket::receive(int timeoutMs) {
  if (socket_.state() != QAbstractSocket::BoundState) return std::nullopt;
  // With waiting off, only a datagram that is already queued is returned.
  if (waiting_) {
    const bool arrived = waitWithEventLoop([this] { return socket_.hasPendingDatagrams(); }, timeoutMs,
                                           [this](QEventLoop& loop) {
                                             connect(&socket_, &QUdpSocket::readyRead, &loop, &QEventLoop::quit);
                                           });
    if (!arrived) return std::nullopt;
  }
  if (!socket_.hasPendingDatagrams()) return std::nullopt;
  const QNetworkDatagram d = socket_.receiveDatagram();
  // An invalid datagram yields nullopt, like an empty queue.
  if (!d.isValid()) return std::nullopt;
  const QByteArray bytes = d.data();
  return Datagram{std::string(bytes.constData(), size_t(bytes.size())), d.senderAddress().toString().toStdString(),
                  uint16_t(d.senderPort())};
}

void LoopDatagramSocket::close() { socket_.close(); }

bool LoopStreamSocket::connectTo(const std::string& ip, uint16_t port, int timeoutMs) {
  const QHostAddress to(QString::fromStdString(ip));
  if (to.isNull()) return false;
  socket_.connectToHost(to, port);
  const bool connected = waitWithEventLoop(
      [this] {
        // A refused or failed connect returns to UnconnectedState, which ends the wait as well as
        // success does.
        return socket_.state() == QAbstractSocket::ConnectedState ||
               socket_.state() == QAbstractSocket::UnconnectedState;
      },
      timeoutMs,
      [this](QEventLoop& loop) {
        QObject::connect(&socket_, &QTcpSocket::connected, &loop, &QEventLoop::quit);
        QObject::connect(&socket_, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
      });
  if (connected && socket_.state() == QAbstractSocket::ConnectedState) return true;
  // The socket is aborted after a timeout or failure, so the next connectTo starts from an
  // unconnected socket.
  socket_.abort();
  return false;
}

bool LoopStreamSocket::send(std::string_view data, int timeoutMs) {
  if (socket_.state() != QAbstractSocket::ConnectedState) return false;
  // Qt must take every byte into its buffer, or nothing is waited for.
  if (socket_.write(data.data(), qint64(data.size())) != qint64(data.size())) return false;
  // True only when the buffer drained before the timeout. A lost connection ends the wait, but
  // bytes still pending make it false.
  return waitWithEventLoop(
             [this] { return socket_.bytesToWrite() == 0 || socket_.state() != QAbstractSocket::ConnectedState; },
             timeoutMs,
             [this](QEventLoop& loop) {
               QObject::connect(&socket_, &QTcpSocket::bytesWritten, &loop, &QEventLoop::quit);
               QObject::connect(&socket_, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
             }) &&
         socket_.bytesToWrite() == 0;
}

std::string LoopStreamSocket::receive(size_t maxBytes, int timeoutMs) {
  // Bytes already buffered are returned without waiting.
  if (socket_.bytesAvailable() == 0) {
    if (socket_.state() != QAbstractSocket::ConnectedState) return {};
    // The wait's result is not needed: a timeout or closure simply leaves nothing to read, and an
    // empty string is returned.
    waitWithEventLoop(
        [this] { return socket_.bytesAvailable() > 0 || socket_.state() != QAbstractSocket::ConnectedState; },
        timeoutMs, [this](QEventLoop& loop) {
          QObject::connect(&socket_, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
          QObject::connect(&socket_, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
          QObject::connect(&socket_, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
        });
  }
  // At most maxBytes are read, and the rest stays buffered for the next call.
  const QByteArray bytes = socket_.read(qint64(maxBytes));
  return std::string(bytes.constData(), size_t(bytes.size()));
}

bool LoopStreamSocket::peerClosed() const {
  // The peer counts as closed only once every buffered byte has been read.
  return socket_.bytesAvailable() == 0 && socket_.error() == QAbstractSocket::RemoteHostClosedError;
}

// abort drops unsent data and closes at once.
void LoopStreamSocket::close() { socket_.abort(); }

void LoopClock::sleepMs(int ms) {
  // done never holds, so the pause always lasts the full ms while the window keeps painting.
  waitWithEventLoop([] { return false; }, ms);
}

}  // namespace tarvex
