#include "SerialServer.h"

#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <cerrno>

#include "Trace.h"
#include "serial/Frame.h"
#include "serial/SerialSettingsMap.h"

namespace tarvex::sim {

namespace {

// The simulated line runs 8N1 at the pacing's baud rate.
int lineTimeMs(size_t bytes, int baud) {
  SerialPortSettings line;
  line.baud = baud;
  return serial::wireTimeMs(bytes, line);
}

}  // namespace

SerialServer::SerialServer(int fd, std::unique_ptr<serial::GatewayDevice> device, SerialPacing pacing,
                           const SimOptions& options, QObject* parent)
    : QObject(parent), fd_(fd), device_(std::move(device)), pacing_(pacing), options_(options),
      notifier_(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read)) {
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { onReadable(); });
}

SerialServer::~SerialServer() = default;

void SerialServer::onReadable() {
  char buf[512];
  const ssize_t n = ::read(fd_, buf, sizeof buf);
  if (n > 0) {
    pending_.append(buf, static_cast<size_t>(n));
    handleFrames();
  } else if (n < 0 && errno == EIO) {
    // No PC side has the terminal open right now; look again shortly.
    notifier_->setEnabled(false);
    QTimer::singleShot(20, this, [this] { notifier_->setEnabled(true); });
  }
}

void SerialServer::handleFrames() {
  for (;;) {
    const size_t length = serial::announcedFrameLength(pending_);
    if (length == 0 || pending_.size() < length) return;
    const std::string request = pending_.substr(0, length);
    pending_.erase(0, length);
    trace(options_, "serial", true, serialFrameName(request), request);
    const std::optional<std::string> reply = device_->answer(request);
    if (!reply) continue;
    trace(options_, "serial", false, serialFrameName(*reply), *reply);
    // The request's own time on the line and the turnaround, then the reply
    // streams out at the line's pace.
    const int start = lineTimeMs(request.size(), pacing_.baud) + pacing_.turnaroundMs;
    if (pacing_.slowHalvesMs > 0 && reply->size() > 1) {
      const size_t half = reply->size() / 2;
      stream(reply->substr(0, half), start);
      stream(reply->substr(half), start + lineTimeMs(half, pacing_.baud) + pacing_.slowHalvesMs);
    } else {
      stream(*reply, start);
    }
  }
}

void SerialServer::stream(const std::string& bytes, int startMs) {
  // Pieces of about 10 ms of line time each, every one sent when its last byte would be through.
  const size_t piece = std::max<size_t>(1, static_cast<size_t>(pacing_.baud) / 1000);
  for (size_t at = 0; at < bytes.size(); at += piece) {
    const size_t n = std::min(piece, bytes.size() - at);
    send(bytes.substr(at, n), startMs + lineTimeMs(at + n, pacing_.baud));
  }
}

void SerialServer::send(const std::string& bytes, int delayMs) {
  QTimer::singleShot(delayMs, Qt::PreciseTimer, this, [this, bytes] {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) {
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        return;
      }
      done += static_cast<size_t>(n);
    }
  });
}

}  // namespace tarvex::sim
