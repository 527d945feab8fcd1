/*
 * Provides a scripted StreamSocket for tests and pulls in the fake clock and datagram socket
 * helpers. Tests set connectOk, sendResults, replies and closedByPeer before use, then read
 * connects, sent, receiveSizes, connectTimeout and closeCount to see what the code did. The socket
 * must be connected successfully before send or receive do anything.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "transport/Clock.h"
#include "FakeDatagramSocket.h"
#include "transport/Sockets.h"

namespace tarvex::test {

// Stream socket with scripted results.
class FakeStreamSocket : public StreamSocket {
 public:
  // Records "ip:port" and the timeout; the socket counts as open only if connectOk is set.
  bool connectTo(const std::string& ip, uint16_t port, int timeoutMs) override {
    connects.push_back(ip + ":" + std::to_string(port));
    connectTimeout = timeoutMs;
    open = connectOk;
    return connectOk;
  }
  // Each call takes one scripted result from sendResults. Sending fails when the socket is closed,
  // when no result is left, or when the result is false, and data is recorded only on success. The
  // default allows two successful sends.
  bool send(std::string_view data, int) override {
    if (!open || sendResults.empty() || !sendResults.front()) {
      if (!sendResults.empty()) sendResults.pop_front();
      return false;
    }
    sendResults.pop_front();
    sent.emplace_back(data);
    return true;
  }
  // Hands out one scripted reply per call, cut to maxBytes; any cut-off remainder is dropped, not
  // kept for the next call.
  std::string receive(size_t maxBytes, int) override {
    receiveSizes.push_back(maxBytes);
    if (!open || replies.empty()) return {};
    std::string r = replies.front().substr(0, maxBytes);
    replies.pop_front();
    return r;
  }
  // The peer counts as closed only after every scripted reply has been read.
  bool peerClosed() const override { return closedByPeer && replies.empty(); }
  void close() override {
    open = false;
    ++closeCount;
  }

  bool connectOk = true;
  bool closedByPeer = false;
  std::deque<bool> sendResults{true, true};
  std::deque<std::string> replies;
  std::vector<std::string> connects, sent;
  std::vector<size_t> receiveSizes;
  int connectTimeout = 0;
  int closeCount = 0;
  bool open = false;
};

}  // namespace tarvex::test
