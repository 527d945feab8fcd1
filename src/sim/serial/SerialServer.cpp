/*
 * Serves the serial protocol on a file descriptor: a read notifier collects bytes, handleFrames
 * cuts complete frames by their announced length and asks the device for a reply, and timers write
 * each reply later to imitate line time and turnaround.
 */
#include "SerialServer.h"

#include <unistd.h>

#include <QTimer>
#include <cerrno>

#include "serial/Frame.h"

namespace tarvex::sim {

// Ten bits per byte, rounded up to whole milliseconds: 3 bytes at 19200 baud give (30000 + 19199)
// / 19200 = 2 ms; baud must be above zero.
int lineTimeMs(size_t bytes, int baud) {
  return static_cast<int>((static_cast<long long>(bytes) * 10 * 1000 + baud - 1) / baud);
}

SerialServer::SerialServer(int fd, serial::GatewayDevice& device, SerialPacing pacing)
    : fd_(fd), device_(device), pacing_(pacing),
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
    // The notifier would fire again at once, so it is paused for 20 ms before reading is retried.
    QTimer::singleShot(20, this, [this] { notifier_->setEnabled(true); });
  }
}

void SerialServer::handleFrames() {
  for (;;) {
    const size_t length = serial::announcedFrameLength(pending_);
    // Zero means the length is not known yet; a partial frame stays in pending_ for the next read.
    if (length == 0 || pending_.size() < length) return;
    const std::string request = pending_.substr(0, length);
    pending_.erase(0, length);
    const std::optional<std::string> reply = device_.answer(request);
    if (!reply) continue;
    // The request's own time on the line, the turnaround, then the reply's.
    const int delay = lineTimeMs(request.size(), pacing_.baud) + pacing_.turnaroundMs;
    // Both halves are timed from now: a 3-byte request and 10-byte reply at 19200 baud with 3 ms
    // turnaround give delay 5, so the halves go at 5+3 and 5+slowHalves+6 ms.
    if (pacing_.slowHalvesMs > 0 && reply->size() > 1) {
      const size_t half = reply->size() / 2;
      send(reply->substr(0, half), delay + lineTimeMs(half, pacing_.baud));
      send(reply->substr(half), delay + pacing_.slowHalvesMs + lineTimeMs(reply->size(), pacing_.baud));
    } else {
      send(*reply, delay + lineTimeMs(reply->size(), pacing_.baud));
    }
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
