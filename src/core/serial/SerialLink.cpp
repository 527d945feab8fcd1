/*
 * Sends one request at a time over a SerialPort and collects one reply frame. open closes any
 * previous port, keeps the line settings and purges the port; the kept settings later size the
 * reply deadline through wireTimeMs. exchange writes the request, drops stale input and reads
 * until the frame's announced length has arrived or the deadline passes.
 */
#include "SerialLink.h"

#include <algorithm>

#include "Frame.h"
#include "SerialSettingsMap.h"
#include "SerialTexts.h"

namespace tarvex::serial {

bool SerialLink::open(const SerialPortSettings& settings, Prompter& prompter) {
  close();
  settings_ = settings;
  if (!settings.portName.empty() && port_.open(settings)) {
    port_.purge();
    return true;
  }
  // An empty port name is reported as CannotOpen without the port being tried.
  const SerialOpenFailure failure = settings.portName.empty() ? SerialOpenFailure::CannotOpen : port_.openFailure();
  prompter.message(texts::openFailureText(failure, "端口" + settings.portName + "打开失败!"));
  return false;
}

void SerialLink::close() {
  if (port_.isOpen()) port_.close();
}

ExchangeResult SerialLink::exchange(std::string_view request, int waitLimitMs, size_t minFrameBytes) {
  ExchangeResult result;
  // A closed port or a failed write is reported as a time-out with an empty reply.
  if (!port_.isOpen() || !port_.write(request)) {
    result.timedOut = true;
    return result;
  }
  // Whatever is already waiting cannot be the reply to this request.
  if (size_t stale = port_.bytesWaiting()) port_.read(stale);

  const int64_t start = clock_.nowMs();
  int64_t deadline = start + waitLimitMs;
  std::string& reply = result.reply;
  // A result of 0 from announcedFrameLength is treated as length not yet known. minFrameBytes
  // raises the length only for replies under the request's code, and the result never exceeds
  // kMaxFrameBytes. A 0x04 reply announcing 25 bytes with minFrameBytes 26 is read to 26.
  const auto frameLength = [&] {
    const size_t announced = announcedFrameLength(reply);
    // An error reply (another code) keeps its own length.
    if (announced == 0 || reply[0] != request[0]) return announced;
    return std::min(std::max(announced, minFrameBytes), kMaxFrameBytes);
  };
  for (;;) {
    const size_t announced = frameLength();
    if (announced != 0 && reply.size() >= announced) break;
    if (size_t waiting = port_.bytesWaiting()) {
      // Take no more than the frame still needs (the Length byte first).
      const size_t want = announced != 0 ? announced - reply.size() : 2 - reply.size();
      std::string got = port_.read(std::min(waiting, std::min(want, kMaxFrameBytes - reply.size())));
      if (!got.empty()) {
        reply += got.substr(0, want);
        const size_t expected = std::max<size_t>(frameLength(), 2);
        // Each arrival moves the deadline to start + limit + settle + wire time of the expected
        // frame. At 9600 baud 8N1, a 26-byte frame needs ceil(26 × 10 × 1000 / 9600) = 28 ms, so
        // the deadline becomes start + 378 ms.
        deadline = start + waitLimitMs + kReplySettleMs + wireTimeMs(expected, settings_);
        continue;
      }
    }
    const int64_t now = clock_.nowMs();
    if (now >= deadline) break;
    port_.waitForReadyRead(static_cast<int>(deadline - now));
  }
  // Only an empty reply counts as a time-out; a partial frame is returned for the parser to
  // reject.
  result.timedOut = reply.empty();
  return result;
}

}  // namespace tarvex::serial
