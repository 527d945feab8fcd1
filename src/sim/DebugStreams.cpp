/*
 * Serves the simulated gateway's debug stream either over UDP or over a serial descriptor. Each
 * stream draws records from its own DebugTransactions, and both apply memory writes from the
 * monitor to the gateway image. The UDP stream stays silent until a start datagram names the peer.
 * It then sends a record and schedules the next one, after the poll gap, for each acknowledgement
 * or write from that peer, until a stop. The serial stream sends as soon as it is built. Any
 * complete request schedules the next record; with none, the unanswered timer sends it.
 */
#include "DebugStreams.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "Trace.h"

namespace tarvex::sim {

EthernetDebugStream::EthernetDebugStream(SimGateway& gateway, QObject* parent)
    : QObject(parent), options_(gateway.options), transactions_(gateway), socket_(this) {
  connect(&socket_, &QUdpSocket::readyRead, this, [this] { onReadyRead(); });
}

bool EthernetDebugStream::listen(const QString& address) {
  return socket_.bind(QHostAddress(address), kDebugUdpPort);
}

void EthernetDebugStream::onReadyRead() {
  while (socket_.hasPendingDatagrams()) {
    // pendingDatagramSize can be negative when nothing is queued; the clamp keeps the buffer size
    // at zero or above.
    QByteArray data(static_cast<int>(std::max<qint64>(socket_.pendingDatagramSize(), 0)), '\0');
    QHostAddress from;
    quint16 fromPort = 0;
    const qint64 n = socket_.readDatagram(data.data(), data.size(), &from, &fromPort);
    // A failed read skips only this datagram, and the loop goes on with the rest.
    if (n < 0) continue;
    const std::string_view datagram(data.constData(), static_cast<size_t>(n));
    // Tracing comes before parsing, so datagrams that fail to parse still show up in the trace.
    trace(options_, "debug", true, debugDatagramName(datagram), datagram);
    const auto request = parseDebugDatagram(datagram);
    if (!request) continue;
    switch (request->kind) {
      case DebugRequest::Start:
        // Each start binds the stream to its sender, so a start from another address takes the
        // stream over.
        peer_ = from;
        peerPort_ = fromPort;
        streaming_ = true;
        // The first record goes out at once; each later one waits for an acknowledgement.
        sendNext();
        break;
      case DebugRequest::Stop:
        streaming_ = false;
        break;
      case DebugRequest::Write:
        transactions_.write(request->address, request->bytes);
        std::cerr << "debug: memory write at " << std::hex << request->address << std::dec << ", "
                  << request->bytes.size() << " bytes" << std::endl;
        // A write stands in for an acknowledgement, so it also moves the stream on.
        [[fallthrough]];
      case DebugRequest::Ack:
        // Acknowledgements from another sender, or any that come after stop, are ignored. Each one
        // that is accepted schedules one record, so a repeated acknowledgement yields an extra
        // record.
        if (streaming_ && from == peer_ && fromPort == peerPort_)
          QTimer::singleShot(kSimPollGapMs, this, [this] { sendNext(); });
        break;
    }
  }
}

void EthernetDebugStream::sendNext() {
  // A stop that arrives while a timer is pending ends the stream here.
  if (!streaming_) return;
  const std::string record = encodeEthernetRecord(transactions_.next());
  trace(options_, "debug", false, "DebugRecord", record);
  socket_.writeDatagram(record.data(), static_cast<qint64>(record.size()), peer_, peerPort_);
}

SerialDebugStream::SerialDebugStream(SimGateway& gateway, int fd, QObject* parent)
    : QObject(parent),
      options_(gateway.options),
      fd_(fd),
      transactions_(gateway),
      notifier_(fd, QSocketNotifier::Read, this),
      unanswered_(this) {
  connect(&notifier_, &QSocketNotifier::activated, this, [this] { onReadable(); });
  unanswered_.setInterval(kSimUnansweredMs);
  connect(&unanswered_, &QTimer::timeout, this, [this] { sendNext(); });
  // Sending the first record at construction also starts the unanswered timer.
  sendNext();
}

void SerialDebugStream::onReadable() {
  char buffer[512];
  const ssize_t n = ::read(fd_, buffer, sizeof buffer);
  if (n <= 0) {
    // No one holds the other end; look again shortly instead of spinning.
    notifier_.setEnabled(false);
    // Polling resumes after 100 ms, while the disabled notifier stops a busy loop of failed reads.
    QTimer::singleShot(100, this, [this] { notifier_.setEnabled(true); });
    return;
  }
  reader_.feed(std::string_view(buffer, static_cast<size_t>(n)));
  trace(options_, "debug", true, "SerialInput", std::string_view(buffer, static_cast<size_t>(n)));
  bool answered = false;
  // Any complete request counts as an answer, and several requests in one chunk still schedule
  // only one record.
  while (auto request = reader_.next()) {
    if (request->kind == DebugRequest::Write) {
      transactions_.write(request->address, request->bytes);
      std::cerr << "debug: memory write at " << std::hex << request->address << std::dec << ", "
                << request->bytes.size() << " bytes" << std::endl;
    }
    answered = true;
  }
  if (answered) {
    // Stopping the timer keeps the unanswered path from sending a second record while the poll-gap
    // one is pending; sendNext starts it again.
    unanswered_.stop();
    QTimer::singleShot(kSimPollGapMs, this, [this] { sendNext(); });
  }
}

void SerialDebugStream::sendNext() {
  const std::string record = encodeSerialRecord(transactions_.next());
  trace(options_, "debug", false, "DebugRecord", record);
  // A full line (no one reading) must not block the simulator.
  pollfd p{fd_, POLLOUT, 0};
  // A zero poll timeout only checks the line. When the line cannot take data, this record is
  // dropped, yet the timer below still restarts, so the stream goes on.
  if (::poll(&p, 1, 0) == 1 && (p.revents & POLLOUT)) {
    [[maybe_unused]] ssize_t written = ::write(fd_, record.data(), record.size());
  }
  unanswered_.start();
}

bool startEthernetDebugStream(SimGateway& gateway, QObject* parent) {
  auto* stream = new EthernetDebugStream(gateway, parent);
  if (stream->listen(QString::fromStdString(gateway.options.bind))) return true;
  std::cerr << "tarvex-gateway-sim: cannot listen on UDP " << gateway.options.bind << ":" << kDebugUdpPort << ": "
            << stream->errorText() << std::endl;
  // On failure the stream is deleted, so the parent keeps no stream with an unbound socket.
  delete stream;
  return false;
}

void startSerialDebugStream(SimGateway& gateway, int fd, QObject* parent) {
  termios t{};
  // For a descriptor that is not a terminal, tcgetattr fails; the settings stay as they were and
  // streaming starts anyway.
  if (::tcgetattr(fd, &t) == 0) {
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B115200);
    ::cfsetospeed(&t, B115200);
    // Clearing size, parity and two-stop-bit flags and then setting CS8 gives 8N1. CLOCAL ignores
    // the modem lines and CREAD turns the receiver on.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    ::tcsetattr(fd, TCSANOW, &t);
  }
  // The stream belongs to parent through QObject ownership; no pointer is kept here.
  new SerialDebugStream(gateway, fd, parent);
}

}  // namespace tarvex::sim
