#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "transport/Clock.h"
#include "transport/Sockets.h"

namespace tarvex::test {

// Datagram socket whose answers are scripted per request sent.
class FakeDatagramSocket : public DatagramSocket {
 public:
  struct Sent {
    std::string data, ip;
    uint16_t port;
  };

  bool bind(const std::string& ip, uint16_t port) override {
    boundIp = ip;
    boundPort = port;
    return bindOk;
  }
  void setBroadcast(bool enabled) override { broadcast = enabled; }
  bool sendTo(std::string_view data, const std::string& ip, uint16_t port) override {
    if (closed || !sendOk) return false;
    sent.push_back({std::string(data), ip, port});
    if (!answers.empty()) {
      for (auto& a : answers.front()) inbox.push_back(a);
      answers.pop_front();
    }
    return true;
  }
  std::optional<Datagram> receive(int timeoutMs) override {
    timeouts.push_back(timeoutMs);
    if (closed || inbox.empty()) return std::nullopt;
    Datagram d{inbox.front(), "127.0.0.9", 18801};
    inbox.pop_front();
    return d;
  }
  void close() override { closed = true; }

  // answers[i]: the datagrams that arrive after request i.
  std::deque<std::vector<std::string>> answers;
  std::deque<std::string> inbox;
  std::vector<Sent> sent;
  std::vector<int> timeouts;
  std::string boundIp;
  uint16_t boundPort = 0;
  bool bindOk = true, sendOk = true, broadcast = false, closed = false;
};

// Stream socket with scripted results.
class FakeStreamSocket : public StreamSocket {
 public:
  bool connectTo(const std::string& ip, uint16_t port, int timeoutMs) override {
    connects.push_back(ip + ":" + std::to_string(port));
    connectTimeout = timeoutMs;
    open = connectOk;
    return connectOk;
  }
  bool send(std::string_view data, int) override {
    if (!open || sendResults.empty() || !sendResults.front()) {
      if (!sendResults.empty()) sendResults.pop_front();
      return false;
    }
    sendResults.pop_front();
    sent.emplace_back(data);
    return true;
  }
  std::string receive(size_t maxBytes, int) override {
    receiveSizes.push_back(maxBytes);
    if (!open || replies.empty()) return {};
    std::string r = replies.front().substr(0, maxBytes);
    replies.pop_front();
    return r;
  }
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
