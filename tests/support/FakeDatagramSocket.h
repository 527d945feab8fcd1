#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "transport/Sockets.h"

namespace tarvex::test {

// Datagram socket with a scripted far side: answers[i] arrive after request
// i, `inbox` holds what arrives as it stands. Closed, it sends and receives
// nothing; with sendOk false every send fails.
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
    if (closed) return false;
    // A failing send is still recorded: the caller did try it.
    sent.push_back({std::string(data), ip, port});
    if (!sendOk) return false;
    if (!answers.empty()) {
      for (auto& a : answers.front()) inbox.push_back(a);
      answers.pop_front();
    }
    return true;
  }
  std::optional<Datagram> receive(int timeoutMs) override {
    timeouts.push_back(timeoutMs);
    if (closed || inbox.empty()) return std::nullopt;
    Datagram d{inbox.front(), fromIp, fromPort};
    inbox.pop_front();
    return d;
  }
  void close() override {
    closed = true;
    ++closes;
  }

  std::deque<std::vector<std::string>> answers;
  std::deque<std::string> inbox;
  std::vector<Sent> sent;
  std::vector<int> timeouts;
  std::string boundIp;
  uint16_t boundPort = 0;
  std::string fromIp = "127.0.0.9";
  uint16_t fromPort = 18801;
  bool bindOk = true, sendOk = true, broadcast = false, closed = false;
  int closes = 0;
};

}  // namespace tarvex::test
