/*
 * Wraps Qt's UDP and TCP sockets in blocking calls whose waits run on the sockets' own waitFor
 * functions under deadlines, so callers need no running event loop. The datagram socket keeps the
 * broadcast wish in broadcast_ and pushes it to the native descriptor both when it is set and
 * right after a successful bind, so setBroadcast and bind may come in either order. The stream
 * socket connects, sends and receives with a time-out on each call. It reports a peer close only
 * once every buffered byte has been read.
 */
#include "QtSockets.h"

#include <sys/socket.h>

#include <QDeadlineTimer>
#include <QNetworkDatagram>

namespace tarvex {
namespace {

QHostAddress hostAddress(const std::string& ip) {
  // An empty IP binds every IPv4 interface.
  return ip.empty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(QString::fromStdString(ip));
}

}  // namespace

bool QtDatagramSocket::bind(const std::string& localIp, uint16_t port) {
  // No address sharing: a taken port makes the bind fail instead of
  // splitting the answers between two sockets.
  if (!socket_.bind(hostAddress(localIp), port, QAbstractSocket::DontShareAddress)) return false;
  // A setBroadcast made before bind had no descriptor to act on, so it takes effect here.
  applyBroadcast();
  return true;
}

void QtDatagramSocket::setBroadcast(bool enabled) {
  broadcast_ = enabled;
  applyBroadcast();
}

void QtDatagramSocket::applyBroadcast() {
  qintptr fd = socket_.socketDescriptor();
  // Before bind or after close there is no descriptor; the flag stays stored and bind applies it
  // later.
  if (fd < 0) return;
  int on = broadcast_ ? 1 : 0;
  ::setsockopt(int(fd), SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
}

bool QtDatagramSocket::sendTo(std::string_view data, const std::string& ip, uint16_t port) {
  QHostAddress to(QString::fromStdString(ip));
  // Text that is not a literal IP address, a host name included, fails here and is never looked
  // up.
  if (to.isNull()) return false;
  qint64 n = socket_.writeDatagram(data.data(), qint64(data.size()), to, port);
  // A datagram counts as sent only when it was written whole.
  return n == qint64(data.size());
}

std::optional<Datagram> QtDatagramSocket::receive(int timeoutMs) {
  if (socket_.state() != QAbstractSocket::BoundState) return std::nullopt;
  QDeadlineTimer deadline(timeoutMs);
  while (!socket_.hasPendingDatagrams()) {
    // One deadline spans all waits, so wakeups that bring no full datagram do not restart the
    // time-out. A negative timeoutMs gives an endless deadline, and remainingTime then returns -1,
    // which means no limit.
    if (deadline.hasExpired() || !socket_.waitForReadyRead(int(deadline.remainingTime())))
      return std::nullopt;
  }
  QNetworkDatagram d = socket_.receiveDatagram();
  // A datagram that could not be read counts as no datagram.
  if (!d.isValid()) return std::nullopt;
  QByteArray bytes = d.data();
  return Datagram{std::string(bytes.constData(), size_t(bytes.size())),
                  d.senderAddress().toString().toStdString(), uint16_t(d.senderPort())};
}

void QtDatagramSocket::close() { socket_.close(); }

bool QtStreamSocket::connectTo(const std::string& ip, uint16_t port, int timeoutMs) {
  QHostAddress to(QString::fromStdString(ip));
  if (to.isNull()) return false;
  socket_.connectToHost(to, port);
  if (socket_.waitForConnected(timeoutMs)) return true;
  // Abort drops the unfinished attempt, so a later connectTo starts from an unconnected socket.
  socket_.abort();
  return false;
}

bool QtStreamSocket::send(std::string_view data, int timeoutMs) {
  if (socket_.state() != QAbstractSocket::ConnectedState) return false;
  // write only queues the bytes in Qt's buffer. The loop below drains that buffer to the system
  // before the deadline, or the send fails.
  if (socket_.write(data.data(), qint64(data.size())) != qint64(data.size())) return false;
  QDeadlineTimer deadline(timeoutMs);
  while (socket_.bytesToWrite() > 0) {
    if (deadline.hasExpired() || !socket_.waitForBytesWritten(int(deadline.remainingTime()))) return false;
  }
  return true;
}

std::string QtStreamSocket::receive(size_t maxBytes, int timeoutMs) {
  // Buffered bytes are returned even after the connection dropped; only an empty buffer needs a
  // connected socket to wait on.
  if (socket_.bytesAvailable() == 0) {
    if (socket_.state() != QAbstractSocket::ConnectedState) return {};
    if (!socket_.waitForReadyRead(timeoutMs)) return {};
  }
  // At most maxBytes are returned. An empty string means a time-out, no connection or nothing
  // read.
  QByteArray bytes = socket_.read(qint64(maxBytes));
  return std::string(bytes.constData(), size_t(bytes.size()));
}

bool QtStreamSocket::peerClosed() const {
  // Both conditions are needed: a caller draining receive gets every byte before it sees the
  // close.
  return socket_.bytesAvailable() == 0 &&
         socket_.error() == QAbstractSocket::RemoteHostClosedError;
}

// abort drops unwritten data and resets the connection at once instead of closing gracefully.
void QtStreamSocket::close() { socket_.abort(); }

}  // namespace tarvex
