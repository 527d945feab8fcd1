#pragma once

#include <string>
#include <string_view>

#include "prompt/Prompter.h"
#include "transport/Clock.h"
#include "transport/SerialPort.h"

namespace tarvex::serial {

inline constexpr int kWaitLimitMs = 300;
inline constexpr int kPacketWaitLimitMs = 1000;
// Time a gateway needs to finish a reply once it began, beyond the wire time.
inline constexpr int kReplySettleMs = 50;

struct ExchangeResult {
  bool timedOut = false;  // nothing arrived within the wait limit
  std::string reply;      // what arrived, at most one frame
};

// The open port plus one request/reply exchange at a time.
class SerialLink {
 public:
  SerialLink(SerialPort& port, Clock& clock) : port_(port), clock_(clock) {}
  ~SerialLink() { close(); }
  SerialLink(const SerialLink&) = delete;
  SerialLink& operator=(const SerialLink&) = delete;

  // False when the port did not open; the prompter then showed why
  // ("端口%s打开失败!" ...).
  bool open(const SerialPortSettings& settings, Prompter& prompter);
  void close();
  bool isOpen() const { return port_.isOpen(); }

  // Writes the request, drops bytes already waiting, then reads one reply
  // until its Length byte says it is complete. The first byte must come
  // within waitLimitMs; the whole frame within that plus the settle time and
  // the time its announced length needs on the line. minFrameBytes is for
  // replies whose Length byte is not trusted: a reply under the request's
  // code is taken to be at least that long.
  ExchangeResult exchange(std::string_view request, int waitLimitMs = kWaitLimitMs, size_t minFrameBytes = 0);

 private:
  SerialPort& port_;
  Clock& clock_;
  SerialPortSettings settings_;
};

}  // namespace tarvex::serial
